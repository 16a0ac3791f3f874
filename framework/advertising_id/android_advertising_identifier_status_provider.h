#pragma once

#include <memory>
#include <string>

#include "framework/advertising_id/advertising_identifier_status_provider.h"
#include "platform/android/bridge/java_proxy.h"

namespace Tessarin::Advertisements {

// Reads the identifier through the publisher's older Java advertisements class.
class AndroidAdvertisingIdentifierStatusProvider final : public AdvertisingIdentifierStatusProvider {
 public:
  static constexpr const char* JavaClassName = "com.tessarin.advertisements.NativeAdvertisements";

 protected:
  void RequestAdvertisingIdentifierStatus() override;
};

// Its Java listener: onAdvertisingIdentifierStatusReceived(String adId, String errorMessage,
// boolean isLimitTrackingEnabled), on a Java thread; the limit flag is not used.
class AndroidAdvertisementsNativeProxy final : public platform::android::JavaProxy {
 public:
  static constexpr const char* ListenerInterface = "com.tessarin.advertisements.engineproxy.EngineProxyListener";

  // Hands Java's answer to `provider` while it lives (a later answer is dropped).
  explicit AndroidAdvertisementsNativeProxy(std::weak_ptr<AdvertisingIdentifierStatusProvider> provider)
      : JavaProxy(ListenerInterface), provider_(std::move(provider)) {}

  platform::android::JavaValue Invoke(const std::string& methodName, const platform::android::JavaArgs& args) override;

 private:
  std::weak_ptr<AdvertisingIdentifierStatusProvider> provider_;
};

}  // namespace Tessarin::Advertisements
