#pragma once

#include <memory>
#include <string>

#include "framework/consent/usercentrics_native_proxy_wrapper.h"
#include "platform/android/bridge/java_proxy.h"

namespace Tessarin::Consent {

// The Java listener of the consent platform's wrapper. Java answers on a thread of its own;
// both answers are handed to the main thread, where the latest show's callback gets them.
class AndroidUsercentricsNativeProxy final : public platform::android::JavaProxy,
                                             public std::enable_shared_from_this<AndroidUsercentricsNativeProxy> {
 public:
  static constexpr const char* JavaClassName = "com.tessarin.privacy.usercentrics.CoreUsercentrics";
  static constexpr const char* ListenerInterface = "com.tessarin.privacy.usercentrics.engineproxy.EngineProxyListener";
  static constexpr const char* UnreadableAnswerError = "{0}::{1} The consent platform's answer cannot be read: {2}";
  static constexpr const char* UnreadableAnswerFailure = "The consent platform's answer cannot be read.";

  // A listener with no show waiting.
  AndroidUsercentricsNativeProxy() : JavaProxy(ListenerInterface) {}

  // Each reads the "usercentrics" node, keeps `callback` and asks the Java wrapper, passing
  // this listener. A Java exception propagates.
  void ShowFirstLayerIfNeeded(UsercentricsNativeProxyWrapper::Callback callback);
  void ShowSecondLayer(UsercentricsNativeProxyWrapper::Callback callback);

  platform::android::JavaValue Invoke(const std::string& methodName, const platform::android::JavaArgs& args) override;

  // Main thread: the answer text, or the platform's error message.
  void OnResponseReceived(const std::string& json);
  void OnResponseFailed(const std::string& message);

 private:
  template <class Call>
  void CallJava(UsercentricsNativeProxyWrapper::Callback callback, Call&& call);
  void Answer(ConsentViewResult result);

  UsercentricsNativeProxyWrapper::Callback showCallback_;  // main thread only
};

}  // namespace Tessarin::Consent
