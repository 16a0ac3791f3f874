#pragma once

#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/android/bridge/java_class_definition.h"
#include "platform/android/bridge/java_value.h"
#include "platform/android/device/answer_script.h"
#include "platform/android/device/device_memory.h"
#include "platform/android/device/device_thread.h"

namespace platform::android {

// One call the simulated device made into a Java listener (a proxy of the system).
struct ListenerCall {
  std::string interfaceName;  // the listener object's class
  std::string method;
  JavaArgs arguments;
  std::thread::id thread;
};

// What the device's simulated classes share: the device thread, the record of listener calls
// and the state kept between runs.
class DeviceContext {
 public:
  // Reads the remembered state in `dataFolder` and starts the device thread in `timeMode`.
  DeviceContext(const std::filesystem::path& dataFolder, DeviceThread::TimeMode timeMode);

  // The device thread and the state kept between runs.
  DeviceThread& thread() { return thread_; }
  DeviceMemory& memory() { return memory_; }

  // Delivers `answer` as `script` says: later on the device thread, at once on this thread,
  // or never; `times` deliveries in all.
  void Answer(const AnswerScript& script, const std::function<void()>& answer);

  // Calls `method` of a Java listener and records the call. A null listener, or an exception
  // thrown by the listener, is logged as an uncaught exception of the Java side.
  void CallListener(const JavaValue& listener, const std::string& method, JavaArgs args);

  // A copy of the record of listener calls, oldest first, and its reset; any thread.
  std::vector<ListenerCall> listenerCalls() const;
  void ClearListenerCalls();

 private:
  DeviceThread thread_;
  DeviceMemory memory_;
  mutable std::mutex recordMutex_;
  std::vector<ListenerCall> listenerCalls_;
};

// Java's NullPointerException when `value` is a null reference.
void RequireNonNull(const JavaValue& value, const std::string& what);

// A static method body that applies `change` to the arguments under `mutex` and returns nothing.
template <class Change>
JavaClassDefinition::StaticBody LockedStaticBody(std::mutex& mutex, Change change) {
  return [&mutex, change = std::move(change)](const JavaArgs& args) {
    std::lock_guard lock(mutex);
    change(args);
    return JavaValue();
  };
}

// Adds "setEngineProxyListener(<interfaceName>)", which keeps its listener in `slot` under `mutex`.
void AddListenerSetter(JavaClassDefinition& definition, const std::string& interfaceName, std::mutex& mutex,
                       JavaValue& slot);
// Java's IllegalStateException when `method` is called before a listener was set.
void RequireListenerSet(const JavaValue& slot, const std::string& method);

// Adds the static "getInstance" that returns the class's one object.
void AddGetInstance(JavaClassDefinition& definition, std::shared_ptr<JavaInstance> instance);

}  // namespace platform::android
