#include "framework/consent/android_usercentrics_native_proxy.h"

#include "framework/consent/usercentrics_config_node.h"
#include "framework/consent/usercentrics_consent_result.h"
#include "framework/core/config.h"
#include "framework/core/config_tools.h"
#include "framework/logging/log.h"
#include "framework/utility/thread_utility.h"
#include "platform/android/bridge/java_bridge.h"

namespace Tessarin::Consent {

namespace {

constexpr const char* kName = "AndroidUsercentricsNativeProxy";

// A missing, non-string or null first argument becomes empty text, so the answer is still
// delivered: as JSON to parse or as an empty error message.
std::string TextArgument(const platform::android::JavaArgs& args) {
  if (args.empty() || args[0].kind() != platform::android::JavaValue::Kind::String) return {};
  return args[0].stringValue().value_or("");
}

}  // namespace

// Runs `call` before returning, so the wrapper and node references it receives are valid only
// during that call and must not be kept.
template <class Call>
void AndroidUsercentricsNativeProxy::CallJava(UsercentricsNativeProxyWrapper::Callback callback, Call&& call) {
  const auto node = Config::ConfigTools::LoadConfig()->GetDeserializedPropertyTree<UsercentricsConfigNode>(
      UsercentricsConfigNode::NodeKey);
  platform::android::JavaClass javaClass(JavaClassName);
  platform::android::JavaObject wrapper;
  try {
    wrapper = javaClass.CallStatic<platform::android::JavaObject>("getInstance");
    // Stored before the call, so the callback is in place by the time Java can answer. If the
    // configuration or getInstance throws, the earlier callback stays.
    showCallback_ = std::move(callback);
    call(wrapper, *node);
  } catch (...) {
    // Both Java handles are released on the failing path too; the wrapper is still
    // default-constructed if getInstance was what threw.
    wrapper.Dispose();
    javaClass.Dispose();
    throw;
  }
  wrapper.Dispose();
  javaClass.Dispose();
}

void AndroidUsercentricsNativeProxy::ShowFirstLayerIfNeeded(UsercentricsNativeProxyWrapper::Callback callback) {
  Log::InfoFormat("{0}::{1}", kName, "ShowFirstLayerIfNeeded");
  CallJava(std::move(callback), [this](const platform::android::JavaObject& wrapper, const UsercentricsConfigNode& node) {
    // shared_from_this needs this object to be owned by a shared_ptr already; otherwise it throws
    // std::bad_weak_ptr.
    wrapper.Call("showFirstLayerIfNeeded", shared_from_this(), node.shouldPauseEngine, static_cast<int>(node.popupLayout),
                 node.forcePopupDisplay);
  });
}

void AndroidUsercentricsNativeProxy::ShowSecondLayer(UsercentricsNativeProxyWrapper::Callback callback) {
  Log::InfoFormat("{0}::{1}", kName, "ShowSecondLayer");
  CallJava(std::move(callback), [this](const platform::android::JavaObject& wrapper, const UsercentricsConfigNode& node) {
    wrapper.Call("showSecondLayer", shared_from_this(), node.shouldPauseEngine);
  });
}

platform::android::JavaValue AndroidUsercentricsNativeProxy::Invoke(const std::string& methodName,
                                                                     const platform::android::JavaArgs& args) {
  if (methodName == "ResponseReceived") {
    // The text is read from `args` before posting, and the captured `self` keeps the listener
    // alive until the main thread has run the handler.
    Utility::ThreadUtility::ExecuteOnMainThread(
        [self = shared_from_this(), json = TextArgument(args)] { self->OnResponseReceived(json); });
    return {};
  }
  if (methodName == "ResponseFailed") {
    Utility::ThreadUtility::ExecuteOnMainThread(
        [self = shared_from_this(), message = TextArgument(args)] { self->OnResponseFailed(message); });
    return {};
  }
  return JavaProxy::Invoke(methodName, args);
}

void AndroidUsercentricsNativeProxy::OnResponseReceived(const std::string& json) {
  // The answer is not logged whole: besides the decisions it may carry the user's identifiers.
  // The summary below and the consent service's line per decision say what it held.
  Log::InfoFormat("{0}::{1}", kName, "OnResponseReceived");
  UsercentricsConsentResult answer;
  try {
    answer = UsercentricsConsentResult::Parse(json);
  } catch (const std::exception& error) {
    Log::ErrorFormat(UnreadableAnswerError, kName, "OnResponseReceived", error.what());
    Answer(ConsentViewResult(std::string(UnreadableAnswerFailure)));
    return;
  }
  Log::InfoFormat("shouldCollectConsent: {0} count: {1}", answer.shouldCollectConsent, answer.consents.size());
  std::vector<Consent> consents;
  for (const UsercentricsConsent& entry : answer.consents) {
    consents.emplace_back(ConsentType::Legal, entry.templateId, entry.status ? ConsentStatus::Granted : ConsentStatus::Denied);
  }
  Answer(ConsentViewResult(std::move(consents)));
}

void AndroidUsercentricsNativeProxy::OnResponseFailed(const std::string& message) {
  Log::ErrorFormat("{0}::{1} Error message: {2}", kName, "OnResponseFailed", message);
  Answer(ConsentViewResult(message));
}

void AndroidUsercentricsNativeProxy::Answer(ConsentViewResult result) {
  // With an empty callback the result is dropped. The callback is kept after use, so a further
  // answer to this listener would call it again.
  if (showCallback_) showCallback_(std::move(result));
}

}  // namespace Tessarin::Consent
