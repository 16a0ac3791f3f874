#pragma once

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/android/bridge/java_class_definition.h"
#include "platform/android/device/device_context.h"

namespace platform::android {

inline constexpr const char* kCrashReportClass = "com.quorvan.sdk.firebase.FCrashlytics";
inline constexpr const char* kLooperClass = "android.os.Looper";
inline constexpr const char* kThreadClass = "java.lang.Thread";
inline constexpr const char* kUncaughtExceptionHandlerInterface = "java.lang.Thread$UncaughtExceptionHandler";
// The crash reporter's handler of failures nobody caught, installed on the main thread.
inline constexpr const char* kCrashHandlerClass = "com.quorvan.sdk.firebase.FCrashlytics$CrashHandler";
inline constexpr const char* kMainThreadName = "main";

// A Throwable handed to "logException" or to the crash handler: its class and message.
struct CrashReportException {
  std::string className;
  std::optional<std::string> message;
};

// A failure handed to the main thread's uncaught-exception handler, which ended the app.
struct FatalCrash {
  std::string threadName;
  CrashReportException exception;
};

// The publisher's Java crash-report class: static "setCustomKey" (String with a String, int,
// float or boolean), "logMessage", "setUserId", "logException(Throwable)" and
// "setCrashlyticsCollectionEnabled". It holds what it was sent.
//
// It is also the main thread's uncaught-exception handler, as the crash SDK installs itself on
// a phone: "android.os.Looper" "getMainLooper" gives the main looper, its "getThread" the
// thread "main" (java.lang.Thread, "getName", "getUncaughtExceptionHandler"), and the
// handler's "uncaughtException(Thread, Throwable)" records the crash and ends the app
// (engine::Application::Quit).
class CrashReportBridge {
 public:
  CrashReportBridge() = default;

  // The Java classes above, for SimulatedDevice to register at its set-up.
  std::vector<JavaClassDefinition> Definitions();

  // Each key's last value, with its Java type.
  std::map<std::string, JavaValue> customKeys() const;
  std::vector<std::optional<std::string>> messages() const;
  std::optional<std::optional<std::string>> userId() const;
  std::vector<CrashReportException> exceptions() const;
  std::optional<bool> collectionEnabled() const;  // the last one set
  // The crashes the main thread's handler recorded, oldest first.
  std::vector<FatalCrash> fatalCrashes() const;

 private:
  std::vector<JavaClassDefinition> MainThreadDefinitions();

  mutable std::mutex mutex_;
  std::map<std::string, JavaValue> customKeys_;
  std::vector<std::optional<std::string>> messages_;
  std::optional<std::optional<std::string>> userId_;
  std::vector<CrashReportException> exceptions_;
  std::optional<bool> collectionEnabled_;
  std::vector<FatalCrash> fatalCrashes_;
};

}  // namespace platform::android
