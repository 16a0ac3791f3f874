#include "framework/facebook/facebook_service.h"

#include "framework/core/config.h"
#include "framework/core/config_tools.h"
#include "framework/core/core.h"
#include "framework/logging/log.h"
#include "framework/utility/errors.h"

namespace Tessarin::Facebook {

namespace {

using platform::vendors::FacebookSdk;
using Consent::ConsentStatus;
using Consent::ConsentType;

constexpr const char* kName = "FacebookService";

platform::vendors::FacebookHttpMethod SdkMethod(HttpMethod method) {
  switch (method) {
    case HttpMethod::Post: return platform::vendors::FacebookHttpMethod::Post;
    case HttpMethod::Delete: return platform::vendors::FacebookHttpMethod::Delete;
    // Get shares the final return, which also covers a value outside the enumeration.
    case HttpMethod::Get: break;
  }
  return platform::vendors::FacebookHttpMethod::Get;
}

// The callback gets the wrapped result.
template <class Wrapped, class SdkResult>
std::function<void(const SdkResult&)> Wrap(IFacebookService::Callback<Wrapped> callback) {
  // The returned function owns the callback, so it stays valid until the SDK answers. With an
  // empty callback the answer is dropped and no wrapper is built.
  return [callback = std::move(callback)](const SdkResult& result) {
    if (callback) callback(Wrapped(result));
  };
}

}  // namespace

void FacebookService::InitializeService() {
  // Replaces the default node the object was made with; an InitializeSdk call before this point
  // would use the defaults.
  configNode_ = Config::ConfigTools::LoadConfig()->GetDeserializedPropertyTree<FacebookConfigNode>(
      FacebookConfigNode::NodeKey);
  consentService_ = Core::GetService<Consent::IConsentService>();
  if (!consentService_) throw InvalidOperationException(NoConsentServiceError);
  // The handler must not keep the service alive, hence the weak pointer. It works only if a
  // shared_ptr owns the service; otherwise the lock fails and changes are ignored.
  std::weak_ptr<FacebookService> weak = weak_from_this();
  consentSubscription_ = consentService_->ConsentStatusChanged().Subscribe(
      [weak](ConsentType type, const std::optional<std::string>& serviceIdentifier, ConsentStatus status) {
        if (auto self = weak.lock()) self->OnConsentStatusChanged(type, serviceIdentifier, status);
      });
  // Any decided status starts the SDK, Denied included: the consent controls advertiser tracking,
  // not whether the SDK runs.
  if (!IsSdkInitialized() && configNode_->initializeAutomatically && AdvertisingIdConsent() != ConsentStatus::Unknown) {
    InitializeSdk();
  }
}

void FacebookService::DeinitializeService() {
  consentSubscription_.Reset();
  ReleaseWaitingAppEvents(ConsentStatus::Denied);
}

void FacebookService::SendAppEvent(std::string name, std::function<void()> send) {
  const ConsentStatus status = consentService_ ? consentService_->GetConsentStatus(UsercentricsServiceId)
                                               : ConsentStatus::Unknown;
  if (status == ConsentStatus::Granted) {
    send();
  } else if (status == ConsentStatus::Denied) {
    Log::InfoFormat(DroppedAppEventMessage, kName, name, "the legal consent is denied");
  } else if (waitingAppEvents_.size() >= MaxWaitingAppEvents) {
    Log::WarningFormat(DroppedAppEventMessage, kName, name, "too many events wait for the legal consent");
  } else {
    waitingAppEvents_.emplace_back(std::move(name), std::move(send));
  }
}

void FacebookService::ReleaseWaitingAppEvents(ConsentStatus status) {
  // Granted events wait on for the SDK's start, which would refuse them before.
  if (status == ConsentStatus::Unknown || (status == ConsentStatus::Granted && !IsSdkInitialized())) return;
  for (auto& [name, send] : std::exchange(waitingAppEvents_, {})) {
    if (status == ConsentStatus::Granted) {
      send();
    } else {
      Log::InfoFormat(DroppedAppEventMessage, kName, name, "the legal consent is denied");
    }
  }
}

ConsentStatus FacebookService::AdvertisingIdConsent() const {
  // Only the first entry counts, and having no entry is treated as Unknown, which holds back the
  // automatic start.
  const auto consents = consentService_->GetConsents(ConsentType::AdvertisingIdentifier);
  return consents.empty() ? ConsentStatus::Unknown : consents.front().Status();
}

bool FacebookService::IsSdkInitialized() const { return FacebookSdk::Current().isInitialized(); }

bool FacebookService::IsLoggedIn() const { return FacebookSdk::Current().isLoggedIn(); }

void FacebookService::InitializeSdk() {
  // The flag covers the time between the request and OnInitComplete, when the SDK does not yet
  // report itself initialized; a second call then does nothing.
  if (IsSdkInitialized() || initStarted_) return;
  // Set before the SDK call, so that a completion arriving during the call can clear it. Set
  // afterwards, it would stay true.
  initStarted_ = true;
  platform::vendors::FacebookInitOptions options;
  // A setting missing from the configuration is passed as an empty string.
  options.appId = configNode_->appId.value_or("");
  options.clientToken = configNode_->clientToken.value_or("");
  options.cookie = configNode_->cookie;
  // The SDK's own logging follows the framework's log level at the moment of the start.
  options.logging = Log::CanDisplayLog(Severity::Info);
  options.status = configNode_->status;
  options.xfbml = configNode_->xfbml;
  options.frictionlessRequests = true;
  options.authResponse.clear();
  options.locale = "en_US";
  std::weak_ptr<FacebookService> weak = weak_from_this();
  FacebookSdk::Current().Initialize(
      options,
      [weak] {
        if (auto self = weak.lock()) self->OnInitComplete();
      },
      [weak](bool appHidden) {
        if (auto self = weak.lock()) self->OnHide(appHidden);
      });
}

void FacebookService::OnInitComplete() {
  Log::InfoFormat("{0} :: {1}", kName, "OnInitComplete");
  initStarted_ = false;
  ApplyConsents();
  FacebookSdk::Current().ActivateApp();
  if (consentService_) ReleaseWaitingAppEvents(consentService_->GetConsentStatus(UsercentricsServiceId));
  sdkInitialized_.Invoke();
}

// Hiding the app (true) raises ViewWillShow; its return (false) raises ViewClosed.
void FacebookService::OnHide(bool appHidden) {
  Log::InfoFormat("{0} :: {1} appHidden: {2}", kName, "OnHide", appHidden);
  (appHidden ? viewWillShow_ : viewClosed_).Invoke();
}

void FacebookService::ApplyConsents() {
  // InitializeSdk is public and can run before InitializeService has set the consent service; the
  // SDK's switches are then left alone.
  if (!consentService_) return;
  ApplyLegalConsent(consentService_->GetConsentStatus(UsercentricsServiceId));
  ApplyAdvertisingIdConsent(AdvertisingIdConsent());
}

// Three cases: Granted clears the processing options and turns logging on, Denied turns logging
// off and sets the restriction, and Unknown turns logging off but leaves the processing options as
// they are.
void FacebookService::ApplyLegalConsent(ConsentStatus status) {
  auto& sdk = FacebookSdk::Current();
  if (status == ConsentStatus::Granted) {
    sdk.SetDataProcessing({});
    sdk.SetAutomaticEventLogging(true);
    return;
  }
  sdk.SetAutomaticEventLogging(false);
  // A refusal also limits what the SDK may do with the data it already has.
  if (status == ConsentStatus::Denied) sdk.SetDataProcessing({{RestrictiveDataProcessingOption}, 0, 0});
}

void FacebookService::ApplyAdvertisingIdConsent(ConsentStatus status) {
  // An undecided consent leaves the SDK's present tracking setting untouched.
  if (status == ConsentStatus::Unknown) return;
  FacebookSdk::Current().SetAdvertiserIdCollection(status == ConsentStatus::Granted);
}

void FacebookService::OnConsentStatusChanged(ConsentType type, const std::optional<std::string>& serviceIdentifier,
                                             ConsentStatus status) {
  if (type != ConsentType::AdvertisingIdentifier && serviceIdentifier == UsercentricsServiceId) {
    ReleaseWaitingAppEvents(status);
  }
  if (!IsSdkInitialized()) {
    if (type == ConsentType::AdvertisingIdentifier && configNode_->initializeAutomatically) InitializeSdk();
    return;
  }
  if (type == ConsentType::AdvertisingIdentifier) {
    ApplyAdvertisingIdConsent(status);
  } else if (serviceIdentifier == UsercentricsServiceId) {
    ApplyLegalConsent(status);
  }
}

void FacebookService::FacebookLogin(const std::vector<std::string>& permissions, Callback<LoginResult> callback) {
  // Without an explicit choice the login asks for read permissions.
  FacebookLogin(permissions, true, std::move(callback));
}

void FacebookService::FacebookLogin(const std::vector<std::string>& permissions, bool readPermission,
                                    Callback<LoginResult> callback) {
  FacebookSdk::Current().LogIn(
      permissions,
      readPermission ? platform::vendors::FacebookPermissionKind::Read : platform::vendors::FacebookPermissionKind::Publish,
      Wrap<LoginResult, platform::vendors::FacebookLoginResult>(std::move(callback)));
}

void FacebookService::FacebookLogout() { FacebookSdk::Current().LogOut(); }

void FacebookService::LogEvent(const std::string& logEventName) { LogEvent(logEventName, std::nullopt, {}); }

void FacebookService::LogEvent(const std::string& logEventName, std::optional<float> valueToSum,
                               const AppEventParameters& parameters) {
  SendAppEvent(logEventName, [logEventName, valueToSum, parameters] {
    FacebookSdk::Current().SendAppEvent(logEventName, valueToSum, parameters);
  });
}

void FacebookService::LogPurchase(float purchaseValue, const std::string& currency) {
  LogPurchase(purchaseValue, currency, {});
}

void FacebookService::LogPurchase(float purchaseValue, const std::string& currency,
                                  const AppEventParameters& parameters) {
  SendAppEvent("purchase", [purchaseValue, currency, parameters] {
    FacebookSdk::Current().SendPurchase(purchaseValue, currency, parameters);
  });
}

// Level 5, for example, is sent as the parameter "fb_level" with the value 5 and no value to sum.
void FacebookService::LogLevelEvent(int level) { LogEvent("fb_mobile_level_achieved", std::nullopt, {{"fb_level", level}}); }

void FacebookService::LogCompletedTutorial(const std::string& contentId, bool success) {
  LogEvent("fb_mobile_tutorial_completion", std::nullopt, {{"fb_content_id", contentId}, {"fb_success", success}});
}

void FacebookService::LogSpentCreditsEvent(const std::string& contentId, const std::string& contentType,
                                           float totalValue) {
  // The amount travels as the value to sum, not as a parameter.
  LogEvent("fb_mobile_spent_credits", totalValue, {{"fb_content_id", contentId}, {"fb_content_type", contentType}});
}

void FacebookService::GraphApiCall(const std::string& query, HttpMethod httpMethod, Callback<GraphApiResult> callback) {
  // The vector type is spelled out because a bare {} would fit both the form and the map overload.
  GraphApiCall(query, httpMethod, std::vector<FormField>{}, std::move(callback));
}

void FacebookService::GraphApiCall(const std::string& query, HttpMethod httpMethod, const std::vector<FormField>& form,
                                   Callback<GraphApiResult> callback) {
  FacebookSdk::Current().GraphRequest(query, SdkMethod(httpMethod), form,
                                      Wrap<GraphApiResult, platform::vendors::FacebookGraphResult>(std::move(callback)));
}

void FacebookService::GraphApiCall(const std::string& query, HttpMethod httpMethod,
                                   const std::map<std::string, std::string>& formData,
                                   Callback<GraphApiResult> callback) {
  std::vector<FormField> form;
  // Each pair becomes a field with its last two members empty. The map's order makes the fields
  // sorted by name, with no name twice.
  for (const auto& [name, value] : formData) form.push_back({name, value, {}, {}});
  GraphApiCall(query, httpMethod, form, std::move(callback));
}

void FacebookService::ShareLink(const std::string& link, Callback<ShareResult> callback) {
  FacebookSdk::Current().ShareLink(link, "", "",
                                   Wrap<ShareResult, platform::vendors::FacebookShareResult>(std::move(callback)));
}

void FacebookService::Invite(const std::string& message, Callback<InviteResult> callback) {
  // The SDK's result type has to be named, since it cannot be deduced from the callback.
  FacebookSdk::Current().SendAppRequest(
      message, Wrap<InviteResult, platform::vendors::FacebookAppRequestResult>(std::move(callback)));
}

}  // namespace Tessarin::Facebook
