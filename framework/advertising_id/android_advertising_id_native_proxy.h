#pragma once

#include <string>

#include "platform/android/bridge/java_proxy.h"

namespace Tessarin::AdvertisingId {

// The Java listener of the advertising-identifier request. Java calls
// AdvertisingIdInfoReceived(boolean isLimitAdTrackingEnabled, String id, String errorMessage)
// on a thread of its own; the answer goes to the registered AndroidAdvertisingIdService there.
class AndroidAdvertisingIdNativeProxy final : public platform::android::JavaProxy {
 public:
  static constexpr const char* ListenerInterface = "com.tessarin.gaid.engineproxy.EngineProxyListener";

  // A listener made for each request; it holds no state of its own.
  AndroidAdvertisingIdNativeProxy() : JavaProxy(ListenerInterface) {}

  platform::android::JavaValue Invoke(const std::string& methodName, const platform::android::JavaArgs& args) override;
};

}  // namespace Tessarin::AdvertisingId
