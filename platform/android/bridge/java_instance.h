#pragma once

#include <string>
#include <utility>

namespace platform::android {

// An object on the Java side of the bridge. The simulated device's classes derive the state
// of their objects from it; an object holds only its own data, never the device's.
class JavaInstance {
 public:
  explicit JavaInstance(std::string className) : className_(std::move(className)) {}
  virtual ~JavaInstance() = default;
  JavaInstance(const JavaInstance&) = delete;
  JavaInstance& operator=(const JavaInstance&) = delete;

  // The object's run-time class, e.g. "android.os.Bundle".
  const std::string& className() const { return className_; }

 private:
  std::string className_;
};

}  // namespace platform::android
