#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/consent/i_consent_service.h"
#include "framework/core/core_service.h"
#include "framework/facebook/facebook_config_node.h"
#include "framework/facebook/i_facebook_service.h"

namespace Tessarin::Facebook {

// Starts the SDK at most once through this service: at its own start when the
// advertising-identifier consent is decided, else when the consent service announces it.
// Privacy switches: the legal consent of the Facebook template sets automatic app-event
// logging and the data-processing options (Granted lifts the limits, Denied sets the
// restrictive option), the advertising-identifier consent sets advertiser tracking; every
// later change, a withdrawal included, is passed on while the service runs.
class FacebookService final : public CoreService,
                              public virtual IFacebookService,
                              public std::enable_shared_from_this<FacebookService> {
 public:
  static constexpr const char* UsercentricsServiceId = "ocv9HNX_g";
  // The SDK's limited-data-use option, set while the legal consent is denied.
  static constexpr const char* RestrictiveDataProcessingOption = "LDU";
  static constexpr const char* NoConsentServiceError = "FacebookService needs the consent service, which is missing.";
  // App events follow the legal consent of UsercentricsServiceId: sent when it is granted,
  // dropped with a log when it is denied, and held (at most MaxWaitingAppEvents) while it is
  // unknown; held events go out once it is granted and the SDK has started.
  static constexpr std::size_t MaxWaitingAppEvents = 100;
  static constexpr const char* DroppedAppEventMessage = "{0} drops the app event '{1}': {2}.";

  engine::Event<>& SdkInitialized() override { return sdkInitialized_; }
  engine::Event<>& ViewWillShow() override { return viewWillShow_; }
  engine::Event<>& ViewClosed() override { return viewClosed_; }

  bool IsSdkInitialized() const override;
  bool IsLoggedIn() const override;
  void InitializeSdk() override;
  // Whether a start of the SDK asked for by this service has not completed yet.
  bool initStarted() const { return initStarted_; }

  void FacebookLogin(const std::vector<std::string>& permissions, Callback<LoginResult> callback) override;
  void FacebookLogin(const std::vector<std::string>& permissions, bool readPermission,
                     Callback<LoginResult> callback) override;
  void FacebookLogout() override;

  void LogEvent(const std::string& logEventName) override;
  void LogEvent(const std::string& logEventName, std::optional<float> valueToSum,
                const AppEventParameters& parameters) override;
  void LogPurchase(float purchaseValue, const std::string& currency) override;
  void LogPurchase(float purchaseValue, const std::string& currency, const AppEventParameters& parameters) override;
  void LogLevelEvent(int level) override;
  void LogCompletedTutorial(const std::string& contentId, bool success) override;
  void LogSpentCreditsEvent(const std::string& contentId, const std::string& contentType, float totalValue) override;

  void GraphApiCall(const std::string& query, HttpMethod httpMethod, Callback<GraphApiResult> callback) override;
  void GraphApiCall(const std::string& query, HttpMethod httpMethod, const std::vector<FormField>& form,
                    Callback<GraphApiResult> callback) override;
  void GraphApiCall(const std::string& query, HttpMethod httpMethod, const std::map<std::string, std::string>& formData,
                    Callback<GraphApiResult> callback) override;
  void ShareLink(const std::string& link, Callback<ShareResult> callback) override;
  void Invite(const std::string& message, Callback<InviteResult> callback) override;

 protected:
  void InitializeService() override;
  void DeinitializeService() override;

 private:
  void OnInitComplete();
  void OnHide(bool appHidden);
  void OnConsentStatusChanged(Consent::ConsentType type, const std::optional<std::string>& serviceIdentifier,
                              Consent::ConsentStatus status);
  void ApplyConsents();
  void ApplyLegalConsent(Consent::ConsentStatus status);
  void ApplyAdvertisingIdConsent(Consent::ConsentStatus status);
  Consent::ConsentStatus AdvertisingIdConsent() const;
  // Sends, holds or drops one app event by the legal consent; `name` is for the log.
  void SendAppEvent(std::string name, std::function<void()> send);
  // The legal consent became known: the held events go out, or are dropped.
  void ReleaseWaitingAppEvents(Consent::ConsentStatus status);

  std::shared_ptr<FacebookConfigNode> configNode_ = std::make_shared<FacebookConfigNode>();
  std::shared_ptr<Consent::IConsentService> consentService_;
  engine::Subscription consentSubscription_;
  bool initStarted_ = false;
  std::vector<std::pair<std::string, std::function<void()>>> waitingAppEvents_;  // while the consent is unknown

  engine::Event<> sdkInitialized_;
  engine::Event<> viewWillShow_;
  engine::Event<> viewClosed_;
};

}  // namespace Tessarin::Facebook
