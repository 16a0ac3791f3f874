/*
 * Stores each call made into the proxy with its arguments and calling thread, under one mutex, so
 * a test can look at the record while other threads are still calling.
 */
#pragma once

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/android/bridge/java_proxy.h"

namespace android_testing {

// A listener proxy that records every call the Java side makes into it.
class RecordingProxy : public platform::android::JavaProxy {
 public:
  struct Received {
    std::string method;
    platform::android::JavaArgs args;
    std::thread::id thread;
  };

  explicit RecordingProxy(std::string interfaceName) : JavaProxy(std::move(interfaceName)) {}

  platform::android::JavaValue Invoke(const std::string& methodName, const platform::android::JavaArgs& args) override {
    std::lock_guard lock(mutex_);
    received_.push_back({methodName, args, std::this_thread::get_id()});
    // Whatever method was called, the caller gets a default-constructed JavaValue.
    return {};
  }

  // Returns a copy made under the lock, so the result stays unchanged while later calls are
  // appended.
  std::vector<Received> received() const {
    std::lock_guard lock(mutex_);
    return received_;
  }
  std::size_t count() const {
    std::lock_guard lock(mutex_);
    return received_.size();
  }

 private:
  mutable std::mutex mutex_;
  std::vector<Received> received_;
};

}  // namespace android_testing
