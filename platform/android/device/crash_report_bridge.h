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

struct CrashReportException {
  std::string className;
  std::optional<std::string> message;
};

// The publisher's Java crash-report class: static "setCustomKey" (String with a String, int,
// float or boolean), "logMessage", "setUserId", "logException(Throwable)" and
// "setCrashlyticsCollectionEnabled". It holds what it was sent.
class CrashReportBridge {
 public:
  CrashReportBridge() = default;

  std::vector<JavaClassDefinition> Definitions();

  // Each key's last value, with its Java type.
  std::map<std::string, JavaValue> customKeys() const;
  std::vector<std::optional<std::string>> messages() const;
  std::optional<std::optional<std::string>> userId() const;
  std::vector<CrashReportException> exceptions() const;
  std::optional<bool> collectionEnabled() const;  // the last one set

 private:
  mutable std::mutex mutex_;
  std::map<std::string, JavaValue> customKeys_;
  std::vector<std::optional<std::string>> messages_;
  std::optional<std::optional<std::string>> userId_;
  std::vector<CrashReportException> exceptions_;
  std::optional<bool> collectionEnabled_;
};

}  // namespace platform::android
