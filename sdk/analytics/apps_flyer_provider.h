#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "framework/firebase/i_firebase_remote_config.h"
#include "platform/vendors/appsflyer/apps_flyer_sdk.h"

namespace Vexta {

// The attribution adapter: starts the attribution SDK once consent (or the remote one-time
// opt-out) allows, takes in the install's conversion result (or, 10 s after the start, a
// timeout counted as a failure), stores the attributed media source and sends the SDK's
// additional data. A component on the SDK's child object "AppsFlyerProvider", created by the
// facade once the attribution consent is decided. Main thread.
//
// Stages: created -> initialized (the SDK knows its keys) -> started (once, when allowed) ->
// result arrived (data, failure or timeout; a real result after the timeout arrives again).
// The consent follows every change (ChangeConsent): a start never happens while it is denied
// unless the opt-out applies, and then the user is anonymized before the start; a withdrawal
// after the start anonymizes the user, a grant lifts it.
class AppsFlyerProvider final : public engine::Behaviour {
 public:
  static constexpr const char* ObjectName = "AppsFlyerProvider";
  static constexpr const char* UsercentricsTemplateId = "Jo3xNX__p";
  static constexpr const char* AdSourceKey = "VEXTA_ad_source";
  static constexpr const char* OrganicSource = "organic";
  static constexpr const char* UnknownSource = "unknown";
  static constexpr const char* AdNetworkProperty = "ad_network";
  static constexpr const char* CampaignProperty = "campaign";
  static constexpr const char* NonOrganicStatus = "Non-organic";
  static constexpr const char* MediationProviderWithIronSource = "IronSourceProvider";
  static constexpr float ConversionTimeoutSeconds = 10;
  // A custom user id is personal data: log lines show this in its place.
  static constexpr const char* HiddenUserId = "(hidden)";

  static constexpr const char* InitializeStartLog = "START APPS FLYER INITIALIZE ";
  static constexpr const char* InitializeEndLog = "END APPS FLYER INITIALIZE ";
  static constexpr const char* MissingKeysWarning =
      "AppsFlyerProvider :: the application id or the developer key is missing; attribution does not start";
  static constexpr const char* StartLog = "AppsFlyerProvider :: StartAppsFlyer";
  static constexpr const char* SetCustomUserIdLog = "AppsFlyerProvider :: SetCustomUserId=>{0}";
  static constexpr const char* ConversionWarning = "AppsFlyerProvider :: onConversionDataSuccess :: ";
  static constexpr const char* AnonymizeLog = "AppsFlyer AnonymizeUserWithoutConsent";
  static constexpr const char* AnonymizeWarning = "AppsFlyer Anonymize user, you are missing AppsFlyer Consent";
  static constexpr const char* AdditionalDataProblem = "AppsFlyerProvider :: SendAdditionalData Problem with ";
  static constexpr const char* AdditionalDataError = "Error while sending AppsFlyer Additional Metadata.\n{0}\n{1}";

  bool hasConsent = false;        // the attribution consent is granted; set by the facade, then by ChangeConsent
  bool isOneTimeOptOut = false;   // the remote one-time opt-out, as last read
  bool useCustomUserId = false;   // attribution waits for a custom user id; set by Initialize
  std::optional<std::string> customUserId;  // the last one given
  bool sdkStarted = false;        // set by the start, never cleared
  bool HasConversionData = false; // a result (or failure, or timeout) has arrived
  std::optional<platform::vendors::AttributionData> ConversionData;  // the last parsed result

  AppsFlyerProvider();
  ~AppsFlyerProvider() override;

  // Raised after each result.
  engine::Event<>& ReceivedConversionData() { return receivedConversionData_; }

  // Gives the SDK its keys and starts it when consent allows (and no custom user id is awaited).
  // Without either key it logs a warning and attribution never starts.
  void Initialize(const std::string& appId, const std::string& devKey);
  // Hands the id to the SDK; starts it when it was waiting for one and consent allows.
  void SetCustomUserId(const std::string& customerId);
  // A remote-configuration load (followed only without consent): starts the SDK when the
  // one-time opt-out now allows it.
  void GetConfiguration(const Tessarin::Firebase::RemoteParameters& parameters);
  // Sets the consent, without applying it (before Initialize).
  void SetConsent(bool consent) { hasConsent = consent; }
  // Sets the consent and applies it (see the class comment).
  void ChangeConsent(bool consent);
  void AttributeAndOpenStore(const std::string& appId, const std::string& campaign,
                             const std::map<std::string, std::string>& parameters);
  void SetUninstallToken(const std::string& token);

  // The SDK's callbacks.
  void onConversionDataSuccess(const std::string& conversionData);
  void onConversionDataFail(const std::string& error);
  void onAppOpenAttribution(const std::string& attributionData);
  void onAppOpenAttributionFailure(const std::string& error);
  void onInviteLinkGenerated(const std::string& link);
  void onInviteLinkGeneratedFailure(const std::string& error);
  void onOpenStoreLinkGenerated(const std::string& link);

  void OnDestroy() override;

 private:
  class Listener;

  bool ConsentAllows();
  // Not the engine's Start: the attribution SDK's start, once.
  void StartAppsFlyer();
  void Anonymize(bool anonymize);
  void AnonymizeWithoutConsent();
  void SendAdditionalData();
  engine::Coroutine ConversionTimeout();

  std::shared_ptr<Listener> listener_;  // what the SDK holds weakly
  bool initialized_ = false;            // Initialize had both keys
  bool anonymized_ = false;             // the SDK was last told to anonymize the user
  engine::Subscription remoteConfigLoads_;
  engine::Subscription coreInitializations_;
  engine::Event<> receivedConversionData_;
};

}  // namespace Vexta
