/*
 * Takes the Java callback, checks its shape, turns it into an AdvertisingIdInfo and hands it to
 * the service on the calling thread. The service is looked up on delivery and not held, so the
 * listener does not keep it alive.
 */
#include "framework/advertising_id/android_advertising_id_native_proxy.h"

#include "framework/advertising_id/android_advertising_id_service.h"
#include "framework/core/core.h"
#include "framework/logging/log.h"

namespace Tessarin::AdvertisingId {

namespace {

using platform::android::JavaValue;

bool IsString(const JavaValue& value) { return value.kind() == JavaValue::Kind::String; }

}  // namespace

JavaValue AndroidAdvertisingIdNativeProxy::Invoke(const std::string& methodName, const platform::android::JavaArgs& args) {
  // The size test comes before the indexing and the kind tests before the values are read. Calls
  // of another shape go to the base class.
  if (methodName != "AdvertisingIdInfoReceived" || args.size() != 3 || args[0].kind() != JavaValue::Kind::Boolean ||
      !IsString(args[1]) || !IsString(args[2])) {
    return JavaProxy::Invoke(methodName, args);
  }
  const bool isLimitAdTrackingEnabled = args[0].boolValue();
  const std::optional<std::string>& id = args[1].stringValue();
  const std::optional<std::string>& errorMessage = args[2].stringValue();
  Log::InfoFormat("{0}::AdvertisingIdInfoReceived isLimitAdTrackingEnabled: {1} id: {2} errorMessage: {3}",
                  "AndroidAdvertisingIdNativeProxy", isLimitAdTrackingEnabled, MaskedAdvertisingId(id), errorMessage);
  const auto service = Core::GetService<AndroidAdvertisingIdService>();
  if (!service) {
    Log::Warning("An advertising identifier arrived while no AndroidAdvertisingIdService is registered; it is dropped.");
    return {};
  }
  // A limit flag of true gives Denied and false gives Granted. The answer counts as supported even
  // when it carries an error message.
  service->OnAdvertisingIdInfoReceived(
      {true, id, isLimitAdTrackingEnabled ? Consent::ConsentStatus::Denied : Consent::ConsentStatus::Granted, errorMessage});
  return {};
}

}  // namespace Tessarin::AdvertisingId
