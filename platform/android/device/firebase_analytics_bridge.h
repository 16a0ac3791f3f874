#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/android/bridge/java_class_definition.h"
#include "platform/android/device/scripted.h"
#include "platform/android/device/answer_script.h"
#include "platform/android/device/device_context.h"

namespace platform::android {

inline constexpr const char* kFirebaseAnalyticsClass = "com.quorvan.sdk.firebase.core.Analytics";
inline constexpr const char* kFirebaseAnalyticsListenerInterface = "com.quorvan.sdk.firebase.core.EngineProxyListener";

struct AnalyticsEvent {
  std::string name;
  // The bundle's entries as they were when the event was logged; absent for an event without one.
  std::optional<std::map<std::string, JavaValue>> parameters;
};

struct FirebaseAnalyticsScript {
  // Firebase's app-instance id; a fresh script holds the one the device remembers.
  std::optional<std::string> appInstanceId;
  AnswerScript answer;  // of "getAppInstanceId"
};

// The publisher's Java analytics class: static "logEvent" (with or without an
// android.os.Bundle), "setConsent", "setUserId", "setUserProperty", "setSessionTimeoutDuration"
// (milliseconds), and "getInstance" whose object takes "setEngineProxyListener" and
// "getAppInstanceId", answered with AppInstanceIdReceived(String). It holds what it was sent.
class FirebaseAnalyticsBridge : public Scripted<FirebaseAnalyticsScript> {
 public:
  // Answers through `context`, which outlives it.
  explicit FirebaseAnalyticsBridge(DeviceContext& context);

  // The Java classes above, for SimulatedDevice to register at its set-up.
  std::vector<JavaClassDefinition> Definitions();


  // What it was sent; an optional that is empty was never set, and an inner empty one was set
  // to null. Any thread.
  std::vector<AnalyticsEvent> events() const;
  std::optional<bool> consent() const;  // the last one set
  std::optional<std::optional<std::string>> userId() const;
  std::map<std::string, std::optional<std::string>> userProperties() const;
  std::optional<std::int64_t> sessionTimeoutMillis() const;

 private:
  void RequestAppInstanceId();

  DeviceContext& context_;
  std::shared_ptr<JavaInstance> instance_;
  JavaValue listener_ = JavaValue::Null();
  std::vector<AnalyticsEvent> events_;
  std::optional<bool> consent_;
  std::optional<std::optional<std::string>> userId_;
  std::map<std::string, std::optional<std::string>> userProperties_;
  std::optional<std::int64_t> sessionTimeoutMillis_;
};

}  // namespace platform::android
