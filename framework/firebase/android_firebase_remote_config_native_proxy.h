#pragma once

#include <memory>
#include <string>

#include "platform/android/bridge/java_proxy.h"

namespace Tessarin::Firebase {

class AndroidFirebaseRemoteConfig;

// The Java listener of the remote-configuration wrapper: InitializeSucceeded(), FetchSucceeded()
// and FetchFailed(), on a Java thread; each is handed to its handler on the main thread. A
// proxy whose handler is gone ignores the call.
class AndroidFirebaseRemoteConfigNativeProxy final : public platform::android::JavaProxy {
 public:
  static constexpr const char* ListenerInterface = "com.tessarin.firebase.remoteconfig.engineproxy.EngineProxyListener";

  // Hands Java's answers to `handler` while it lives (later answers are dropped).
  explicit AndroidFirebaseRemoteConfigNativeProxy(std::weak_ptr<AndroidFirebaseRemoteConfig> handler)
      : JavaProxy(ListenerInterface), handler_(std::move(handler)) {}

  platform::android::JavaValue Invoke(const std::string& methodName, const platform::android::JavaArgs& args) override;

 private:
  std::weak_ptr<AndroidFirebaseRemoteConfig> handler_;
};

}  // namespace Tessarin::Firebase
