#pragma once

#include <map>
#include <mutex>
#include <string>

#include "platform/android/bridge/java_class_definition.h"

namespace platform::android {

inline constexpr const char* kBundleClass = "android.os.Bundle";

// An android.os.Bundle: values by key, each of the type it was put with. A get of a missing
// key, or of a key that holds another type, gives the type's default (0, false or null).
class AndroidBundle final : public JavaInstance {
 public:
  AndroidBundle() : JavaInstance(kBundleClass) {}

  // Stores `value` under `key`, replacing any value of any type.
  void Put(const std::string& key, JavaValue value);
  // The value under `key` when it has `kind`.
  std::optional<JavaValue> Find(const std::string& key, JavaValue::Kind kind) const;
  // A copy of every entry.
  std::map<std::string, JavaValue> entries() const;

  // The class with its constructor, put/get of String, int, long, float, double and boolean,
  // `size` and `containsKey`.
  static JavaClassDefinition Definition();

 private:
  mutable std::mutex mutex_;
  std::map<std::string, JavaValue> entries_;
};

}  // namespace platform::android
