#pragma once

#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/android/bridge/java_class_definition.h"
#include "platform/android/device/scripted.h"
#include "platform/android/device/answer_script.h"
#include "platform/android/device/device_context.h"

namespace platform::android {

inline constexpr const char* kAdvertisingIdClass = "com.tessarin.gaid.GoogleAdvertisingId";
inline constexpr const char* kAdvertisingIdListenerInterface = "com.tessarin.gaid.engineproxy.EngineProxyListener";
inline constexpr const char* kNativeAdvertisementsClass = "com.tessarin.advertisements.NativeAdvertisements";
inline constexpr const char* kNativeAdvertisementsListenerInterface =
    "com.tessarin.advertisements.engineproxy.EngineProxyListener";

struct AdvertisingIdScript {
  // The phone's identifier; a fresh script holds the one the device remembers.
  std::optional<std::string> id;
  bool limitAdTracking = false;
  std::optional<std::string> errorMessage;  // the platform's failure text, sent with the answer
  AnswerScript answer;
};

// The two Java classes that read the advertising identifier:
// - "com.tessarin.gaid.GoogleAdvertisingId": static "fetchAdvertisingIdInfo(listener)", answered
//   with AdvertisingIdInfoReceived(boolean isLimitAdTrackingEnabled, String id, String errorMessage);
// - "com.tessarin.advertisements.NativeAdvertisements": "getInstance", "setEngineProxyListener",
//   then "determineAdvertisingInfo", answered with
//   onAdvertisingIdentifierStatusReceived(String adId, String errorMessage, boolean isLimitTrackingEnabled);
//   asked before a listener was set, it throws java.lang.IllegalStateException.
// Both answer from the same script, read when the request is made.
class AdvertisingIdProvider : public Scripted<AdvertisingIdScript> {
 public:
  // Answers through `context`, which outlives it.
  explicit AdvertisingIdProvider(DeviceContext& context);

  // The Java classes above, for SimulatedDevice to register at its set-up.
  std::vector<JavaClassDefinition> Definitions();


 private:
  void Fetch(const JavaValue& listener);
  void Determine();

  DeviceContext& context_;
  std::shared_ptr<JavaInstance> advertisements_;
  JavaValue advertisementsListener_ = JavaValue::Null();
};

}  // namespace platform::android
