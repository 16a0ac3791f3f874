/*
 * Records what the app reports through the static crash-report methods, so that it can be read
 * back later. Definitions() wraps each method body in LockedStaticBody, and the getters copy the
 * records under the same mutex, so calls and reads may come from different threads.
 */
#include "platform/android/device/crash_report_bridge.h"

#include "platform/android/bridge/java_lang_classes.h"

namespace platform::android {

std::vector<JavaClassDefinition> CrashReportBridge::Definitions() {
  // The bodies refer to this object's mutex and fields, so it must outlive their use.
  const auto locked = [this](auto change) { return LockedStaticBody(mutex_, std::move(change)); };
  const auto setCustomKey = locked([this](const JavaArgs& args) {
    RequireNonNull(args[0], "custom key");
    // A repeated key overwrites both the value and its type: "level" sent as an int and then as a
    // String leaves the String.
    customKeys_.insert_or_assign(*args[0].stringValue(), args[1]);
  });
  JavaClassDefinition crashlytics(kCrashReportClass);
  // One body serves the four overloads, because args[1] is stored as a JavaValue without being
  // unpacked.
  for (const char* type : {"Ljava/lang/String;", "I", "F", "Z"}) {
    crashlytics.AddStaticMethod("setCustomKey", std::string("(Ljava/lang/String;") + type + ")V", setCustomKey);
  }
  crashlytics
      .AddStaticMethod("logMessage", "(Ljava/lang/String;)V",
                       locked([this](const JavaArgs& args) { messages_.push_back(args[0].stringValue()); }))
      .AddStaticMethod("setUserId", "(Ljava/lang/String;)V",
                       locked([this](const JavaArgs& args) { userId_ = args[0].stringValue(); }))
      .AddStaticMethod("logException", "(Ljava/lang/Throwable;)V", locked([this](const JavaArgs& args) {
                         RequireNonNull(args[0], "exception");
                         // The reference form of dynamic_cast throws std::bad_cast if the object
                         // is not a ThrowableInstance, so nothing is recorded then.
                         const auto& throwable = dynamic_cast<const ThrowableInstance&>(*args[0].instance());
                         exceptions_.push_back({throwable.className(), throwable.message()});
                       }))
      .AddStaticMethod("setCrashlyticsCollectionEnabled", "(Z)V",
                       locked([this](const JavaArgs& args) { collectionEnabled_ = args[0].boolValue(); }));
  std::vector<JavaClassDefinition> definitions;
  definitions.push_back(std::move(crashlytics));
  return definitions;
}

std::map<std::string, JavaValue> CrashReportBridge::customKeys() const {
  std::lock_guard lock(mutex_);
  return customKeys_;
}

std::vector<std::optional<std::string>> CrashReportBridge::messages() const {
  std::lock_guard lock(mutex_);
  return messages_;
}

// The outer optional is empty until setUserId is called; the inner one is the string that call
// passed, which may itself be empty. Collapsing the two would lose the difference.
std::optional<std::optional<std::string>> CrashReportBridge::userId() const {
  std::lock_guard lock(mutex_);
  return userId_;
}

std::vector<CrashReportException> CrashReportBridge::exceptions() const {
  std::lock_guard lock(mutex_);
  return exceptions_;
}

// Empty until the app sets the switch, which keeps "never set" apart from false.
std::optional<bool> CrashReportBridge::collectionEnabled() const {
  std::lock_guard lock(mutex_);
  return collectionEnabled_;
}

}  // namespace platform::android
