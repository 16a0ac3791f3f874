/*
 * Carries answers from the simulated Java classes to the app's listeners and keeps a record of
 * those calls. A class passes a closure to Answer, which runs it now, later or not at all; the
 * closure then uses CallListener to record and make the call. The free functions supply the shared
 * getInstance and listener setter, and the null checks.
 */
#include "platform/android/device/device_context.h"

#include "engine/core/exception_boundary.h"
#include "platform/android/bridge/java_exception.h"
#include "platform/android/bridge/java_proxy.h"
#include "platform/android/bridge/java_runtime.h"
#include "platform/android/bridge/java_signature.h"

namespace platform::android {

DeviceContext::DeviceContext(const std::filesystem::path& dataFolder, DeviceThread::TimeMode timeMode)
    : thread_(timeMode), memory_(dataFolder) {}

void DeviceContext::Answer(const AnswerScript& script, const std::function<void()>& answer) {
  switch (script.mode) {
    case AnswerScript::Mode::Never:
      return;
    case AnswerScript::Mode::Inline:
      for (int i = 0; i < script.times; ++i) answer();
      return;
    case AnswerScript::Mode::OnDeviceThread:
      // Deliveries are spaced from the moment of the call: a delay of 100 ms and three times gives
      // 100, 200 and 300 ms. A count of zero or less delivers nothing.
      for (int i = 0; i < script.times; ++i) thread_.Post(answer, script.delay * (i + 1));
      return;
  }
}

void DeviceContext::CallListener(const JavaValue& listener, const std::string& method, JavaArgs args) {
  engine::CallGuarded([&] {
    const std::shared_ptr<JavaInstance>& target = listener.instance();
    if (!target) throw JavaException(kNullPointerException, "listener method " + method + " called on null");
    {
      // Recorded before the call, so a listener that throws still leaves its entry. The lock ends
      // first, so the listener can trigger another CallListener without deadlock.
      std::lock_guard lock(recordMutex_);
      listenerCalls_.push_back({target->className(), method, args, std::this_thread::get_id()});
    }
    // A proxy is invoked directly; another kind of object goes through the runtime's method lookup
    // as a method returning void ("V").
    if (const auto* proxy = dynamic_cast<const ProxyInstance*>(target.get())) {
      proxy->proxy()->Invoke(method, args);
    } else {
      JavaRuntime::Get().CallMethod(target, JavaMethod(method), "V", std::move(args));
    }
  });
}

std::vector<ListenerCall> DeviceContext::listenerCalls() const {
  std::lock_guard lock(recordMutex_);
  return listenerCalls_;
}

void DeviceContext::ClearListenerCalls() {
  std::lock_guard lock(recordMutex_);
  listenerCalls_.clear();
}

void RequireNonNull(const JavaValue& value, const std::string& what) {
  if (value.isNull()) throw JavaException(kNullPointerException, what + " is null");
}

void AddListenerSetter(JavaClassDefinition& definition, const std::string& interfaceName, std::mutex& mutex,
                       JavaValue& slot) {
  // The body holds references to the mutex and the slot, so both must outlive the definition.
  definition.AddMethod("setEngineProxyListener", "(" + DescriptorOf(interfaceName) + ")V",
                       [&mutex, &slot](JavaInstance&, const JavaArgs& args) {
                         std::lock_guard lock(mutex);
                         slot = args[0];
                         return JavaValue();
                       });
}

// Takes no lock itself: pass a copy made under the slot's mutex, as Determine does.
void RequireListenerSet(const JavaValue& slot, const std::string& method) {
  if (slot.isNull()) throw JavaException("java.lang.IllegalStateException", method + " called before setEngineProxyListener");
}

void AddGetInstance(JavaClassDefinition& definition, std::shared_ptr<JavaInstance> instance) {
  // The body shares ownership of the instance, and each call returns that same object.
  definition.AddStaticMethod("getInstance", "()" + DescriptorOf(definition.name()),
                             [instance = std::move(instance)](const JavaArgs&) { return JavaValue::Object(instance); });
}

}  // namespace platform::android
