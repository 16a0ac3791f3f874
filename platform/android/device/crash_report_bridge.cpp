/*
 * Records what the app reports to its crash-reporting class, and simulates the main thread's
 * uncaught-exception handler. Static reporting calls go through a shared locking wrapper into
 * fields that the getters copy out under the same mutex. A fatal crash arrives along a chain of
 * Java objects, from main looper to thread to handler, whose uncaughtException stores the crash
 * and then quits the engine.
 */
#include "platform/android/device/crash_report_bridge.h"

#include "engine/core/application.h"
#include "platform/android/bridge/java_lang_classes.h"
#include "platform/android/bridge/java_signature.h"

namespace platform::android {

std::vector<JavaClassDefinition> CrashReportBridge::Definitions() {
  // The bodies wrapped here return nothing and take no lock themselves; mutex_ is handed to the
  // wrapper.
  const auto locked = [this](auto change) { return LockedStaticBody(mutex_, std::move(change)); };
  const auto setCustomKey = locked([this](const JavaArgs& args) {
    RequireNonNull(args[0], "custom key");
    // The last value for a key wins, whatever its type: setting "level" to 3 and then to "high"
    // leaves the string.
    customKeys_.insert_or_assign(*args[0].stringValue(), args[1]);
  });
  JavaClassDefinition crashlytics(kCrashReportClass);
  // One body serves the four overloads because the value is stored as a JavaValue; for "I" the
  // descriptor becomes (Ljava/lang/String;I)V.
  for (const char* type : {"Ljava/lang/String;", "I", "F", "Z"}) {
    crashlytics.AddStaticMethod("setCustomKey", std::string("(Ljava/lang/String;") + type + ")V", setCustomKey);
  }
  // Messages and the user id are stored as optional strings, so a null from Java is kept as an
  // empty optional and not dropped.
  crashlytics
      .AddStaticMethod("logMessage", "(Ljava/lang/String;)V",
                       locked([this](const JavaArgs& args) { messages_.push_back(args[0].stringValue()); }))
      .AddStaticMethod("setUserId", "(Ljava/lang/String;)V",
                       locked([this](const JavaArgs& args) { userId_ = args[0].stringValue(); }))
      .AddStaticMethod("logException", "(Ljava/lang/Throwable;)V", locked([this](const JavaArgs& args) {
                         RequireNonNull(args[0], "exception");
                         // A reference cast, so an object that isn't a ThrowableInstance raises
                         // std::bad_cast instead of giving a null pointer.
                         const auto& throwable = dynamic_cast<const ThrowableInstance&>(*args[0].instance());
                         exceptions_.push_back({throwable.className(), throwable.message()});
                       }))
      .AddStaticMethod("setCrashlyticsCollectionEnabled", "(Z)V",
                       locked([this](const JavaArgs& args) { collectionEnabled_ = args[0].boolValue(); }));
  std::vector<JavaClassDefinition> definitions;
  definitions.push_back(std::move(crashlytics));
  for (JavaClassDefinition& definition : MainThreadDefinitions()) definitions.push_back(std::move(definition));
  return definitions;
}

std::vector<JavaClassDefinition> CrashReportBridge::MainThreadDefinitions() {
  // These three objects are created once and shared with the lambdas by value, so repeated lookups
  // give the same looper, thread and handler.
  const auto handler = std::make_shared<JavaInstance>(kCrashHandlerClass);
  const auto thread = std::make_shared<JavaInstance>(kThreadClass);
  const auto looper = std::make_shared<JavaInstance>(kLooperClass);
  JavaClassDefinition looperClass(kLooperClass);
  looperClass
      .AddStaticMethod("getMainLooper", "()" + DescriptorOf(kLooperClass), [looper](const JavaArgs&) { return JavaValue::Object(looper); })
      .AddMethod("getThread", "()" + DescriptorOf(kThreadClass),
                 [thread](JavaInstance&, const JavaArgs&) { return JavaValue::Object(thread); });
  JavaClassDefinition threadClass(kThreadClass);
  threadClass
      .AddMethod("getName", "()Ljava/lang/String;",
                 [](JavaInstance&, const JavaArgs&) { return JavaValue::String(kMainThreadName); })
      .AddMethod("getUncaughtExceptionHandler", "()" + DescriptorOf(kUncaughtExceptionHandlerInterface),
                 [handler](JavaInstance&, const JavaArgs&) { return JavaValue::Object(handler); });
  JavaClassDefinition handlerClass(kCrashHandlerClass, "java.lang.Object", {kUncaughtExceptionHandlerInterface});
  handlerClass.AddMethod(
      "uncaughtException", "(" + DescriptorOf(kThreadClass) + "Ljava/lang/Throwable;)V",
      [this](JavaInstance&, const JavaArgs& args) {
        // Just the throwable is checked and read; the thread argument is not used, and the crash
        // is filed under kMainThreadName.
        RequireNonNull(args[1], "exception");
        const auto& throwable = dynamic_cast<const ThrowableInstance&>(*args[1].instance());
        {
          // The inner scope releases the mutex before Quit, so code run by the quit can call
          // fatalCrashes() without blocking on it.
          std::lock_guard lock(mutex_);
          fatalCrashes_.push_back({kMainThreadName, {throwable.className(), throwable.message()}});
        }
        engine::Application::Quit();
        return JavaValue();
      });
  std::vector<JavaClassDefinition> definitions;
  definitions.push_back(std::move(looperClass));
  definitions.push_back(std::move(threadClass));
  definitions.push_back(JavaClassDefinition::Interface(kUncaughtExceptionHandlerInterface));
  definitions.push_back(std::move(handlerClass));
  return definitions;
}

std::vector<FatalCrash> CrashReportBridge::fatalCrashes() const {
  std::lock_guard lock(mutex_);
  return fatalCrashes_;
}

std::map<std::string, JavaValue> CrashReportBridge::customKeys() const {
  std::lock_guard lock(mutex_);
  return customKeys_;
}

std::vector<std::optional<std::string>> CrashReportBridge::messages() const {
  std::lock_guard lock(mutex_);
  return messages_;
}

// The outer optional is empty until setUserId is called; an inner empty one means it was called
// with null.
std::optional<std::optional<std::string>> CrashReportBridge::userId() const {
  std::lock_guard lock(mutex_);
  return userId_;
}

std::vector<CrashReportException> CrashReportBridge::exceptions() const {
  std::lock_guard lock(mutex_);
  return exceptions_;
}

// Empty until the app first sets it, which keeps "never set" distinct from false; later calls
// overwrite it.
std::optional<bool> CrashReportBridge::collectionEnabled() const {
  std::lock_guard lock(mutex_);
  return collectionEnabled_;
}

}  // namespace platform::android
