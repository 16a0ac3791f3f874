#pragma once

#include <memory>
#include <string>

#include "framework/firebase/i_firebase.h"
#include "platform/android/bridge/java_proxy.h"

namespace Tessarin::Firebase {

// The Java listener of the analytics class: AppInstanceIdReceived(String appInstanceId), on a
// Java thread. The identifier goes to the implementation that asked for it, which the
// analytics service reads through, so it is kept even when it arrives before that service.
class AndroidFirebaseNativeProxy final : public platform::android::JavaProxy {
 public:
  static constexpr const char* ListenerInterface = "com.quorvan.sdk.firebase.core.EngineProxyListener";

  // Hands Java's answers to `firebase` while it lives (later answers are dropped).
  explicit AndroidFirebaseNativeProxy(std::weak_ptr<IFirebase> firebase)
      : JavaProxy(ListenerInterface), firebase_(std::move(firebase)) {}

  platform::android::JavaValue Invoke(const std::string& methodName, const platform::android::JavaArgs& args) override;

 private:
  std::weak_ptr<IFirebase> firebase_;
};

}  // namespace Tessarin::Firebase
