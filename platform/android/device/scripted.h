#pragma once

#include <mutex>
#include <utility>

namespace platform::android {

// The script of a simulated Java class, under the lock that also guards the class's state.
template <class Script>
class Scripted {
 public:
  // Replaces the script; the calls made after it read the new one. Any thread.
  void SetScript(Script script) {
    std::lock_guard lock(mutex_);
    script_ = std::move(script);
  }
  // A copy of the script in force.
  Script script() const {
    std::lock_guard lock(mutex_);
    return script_;
  }

 protected:
  mutable std::mutex mutex_;
  Script script_;
};

}  // namespace platform::android
