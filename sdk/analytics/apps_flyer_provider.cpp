/*
 * Decides when the attribution SDK may start, starts it once, and turns its conversion result into
 * user properties and a stored ad source. Initialize, SetCustomUserId, GetConfiguration and
 * ChangeConsent can each lead to StartAppsFlyer, and each asks ConsentAllows first. SDK results
 * come in through Listener, and a missing result comes from ConversionTimeout; both end in the two
 * conversion handlers, which set HasConversionData, raise the event and anonymize when consent is
 * absent. The flags initialized_, sdkStarted and anonymized_ tie these paths together, so
 * whichever call arrives last completes the start.
 */
#include "sdk/analytics/apps_flyer_provider.h"

#include <exception>

#include "engine/core/debug.h"
#include "engine/core/stack_trace.h"
#include "framework/core/core.h"
#include "framework/core/main_thread_continuation.h"
#include "framework/firebase/i_firebase_remote_config_service.h"
#include "framework/firebase/i_firebase_service.h"
#include "framework/logging/log.h"
#include "platform/storage/key_value_store.h"
#include "sdk/facade/qd_core_modules.h"
#include "sdk/facade/sdk_parameters.h"
#include "sdk/facade/vexta.h"
#include "sdk/facade/vexta_version.h"

namespace Vexta {

using platform::vendors::AppsFlyerAdRevenue;
using platform::vendors::AppsFlyerSdk;
using Tessarin::Log;
using Tessarin::Firebase::IFirebaseRemoteConfigService;
using Tessarin::Firebase::IFirebaseService;

// What the SDK calls back; it reaches the provider only while the provider lives.
class AppsFlyerProvider::Listener final : public platform::vendors::AppsFlyerConversionListener,
                                          public platform::vendors::AppsFlyerUserInviteListener {
 public:
  explicit Listener(AppsFlyerProvider* provider) : provider_(provider) {}

  void onConversionDataSuccess(const std::string& data) override { Forward(&AppsFlyerProvider::onConversionDataSuccess, data); }
  void onConversionDataFail(const std::string& error) override { Forward(&AppsFlyerProvider::onConversionDataFail, error); }
  void onAppOpenAttribution(const std::string& data) override { Forward(&AppsFlyerProvider::onAppOpenAttribution, data); }
  void onAppOpenAttributionFailure(const std::string& error) override {
    Forward(&AppsFlyerProvider::onAppOpenAttributionFailure, error);
  }
  void onInviteLinkGenerated(const std::string& link) override { Forward(&AppsFlyerProvider::onInviteLinkGenerated, link); }
  void onInviteLinkGeneratedFailure(const std::string& error) override {
    Forward(&AppsFlyerProvider::onInviteLinkGeneratedFailure, error);
  }
  void onOpenStoreLinkGenerated(const std::string& link) override {
    Forward(&AppsFlyerProvider::onOpenStoreLinkGenerated, link);
  }

 private:
  void Forward(void (AppsFlyerProvider::*callback)(const std::string&), const std::string& text) {
    // A callback that arrives after the provider is gone is dropped without a log line.
    if (AppsFlyerProvider* provider = provider_.get()) (provider->*callback)(text);
  }
  engine::Ref<AppsFlyerProvider> provider_;
};

namespace {

// A member of the conversion data as text: a string as it is, a missing or null member as "".
std::string Member(const platform::vendors::AttributionData& data, const std::string& key) {
  // Values that are neither text nor null become their JSON text, so the number 42 gives "42" and
  // true gives "true".
  const auto found = data.find(key);
  if (found == data.end() || found->second.is_null()) return "";
  return found->second.is_string() ? found->second.get<std::string>() : found->second.dump();
}

}  // namespace

// The provider owns the listener through this shared pointer; the SDK's weak hold alone would not
// keep it alive.
AppsFlyerProvider::AppsFlyerProvider() : listener_(std::make_shared<Listener>(this)) {}
AppsFlyerProvider::~AppsFlyerProvider() = default;

void AppsFlyerProvider::OnDestroy() {
  // Ends both subscriptions. Continuations already queued on the main thread still run, but they
  // test their Ref and do nothing once the provider is gone.
  remoteConfigLoads_.Reset();
  coreInitializations_.Reset();
}

void AppsFlyerProvider::Initialize(const std::string& appId, const std::string& devKey) {
  engine::Debug::Log(InitializeStartLog);
  // Read before the key check, so the flag is set even when Initialize leaves early.
  useCustomUserId = IsSwitchOn(SdkParameters::UseCustomUserId.rule, VEXTA::Read(SdkParameters::UseCustomUserId));
  // Leaving here keeps initialized_ false, which also blocks the later start paths in
  // SetCustomUserId, GetConfiguration and ChangeConsent.
  if (appId.empty() || devKey.empty()) {
    Log::Warning(MissingKeysWarning);
    engine::Debug::Log(InitializeEndLog);
    return;
  }
  AppsFlyerSdk::Current().initSDK(devKey, appId, listener_);
  initialized_ = true;
  // When a custom user id is required, Initialize never starts the SDK itself, even with consent.
  if (!useCustomUserId && ConsentAllows()) StartAppsFlyer();
  // With consent granted the opt-out is irrelevant, so remote loads are followed only without it.
  if (!hasConsent) {
    if (const auto remote = Core::GetService<IFirebaseRemoteConfigService>()) {
      remoteConfigLoads_ = remote->RemoteConfigLoadingSucceeded().Subscribe(
          [provider = engine::Ref<AppsFlyerProvider>(this)](const Tessarin::Firebase::RemoteParameters& parameters) {
            // The parameters are copied into the continuation because it may run after the event
            // has returned; the Ref is tested there because the provider may be destroyed in
            // between.
            Tessarin::ContinueOnMainThread([provider, parameters] {
              if (provider) provider->GetConfiguration(parameters);
            });
          });
    }
  }
  engine::Debug::Log(InitializeEndLog);
}

// Consent wins without a look at the remote value. Otherwise the opt-out is read anew on every
// call; if the service or the value is absent, the last value read stays in force.
bool AppsFlyerProvider::ConsentAllows() {
  if (hasConsent) return true;
  if (const auto remote = Core::GetService<IFirebaseRemoteConfigService>()) {
    if (const auto optOut = remote->RemoteParameter(std::string(SdkParameters::AfQdOneTimeOptOut.key))) {
      isOneTimeOptOut = IsSwitchOn(SdkParameters::AfQdOneTimeOptOut.rule, *optOut);
    }
  }
  return isOneTimeOptOut;
}

void AppsFlyerProvider::SetCustomUserId(const std::string& customerId) {
  Log::InfoFormat(SetCustomUserIdLog, HiddenUserId);
  // Kept even before Initialize or consent, so that GetConfiguration and ChangeConsent can later
  // see that an id was given.
  customUserId = customerId;
  // The id goes to the SDK before a possible start, so the start already runs under it.
  AppsFlyerSdk::Current().setCustomerUserId(customerId);
  if (initialized_ && useCustomUserId && !sdkStarted && ConsentAllows()) StartAppsFlyer();
}

// The argument is unused: ConsentAllows reads the opt-out from the service itself.
void AppsFlyerProvider::GetConfiguration(const Tessarin::Firebase::RemoteParameters&) {
  if (!initialized_ || sdkStarted || !ConsentAllows()) return;
  if (!useCustomUserId) {
    StartAppsFlyer();
  } else if (customUserId) {
    // Goes back through SetCustomUserId, which hands over the stored id again and then starts the
    // SDK.
    SetCustomUserId(*customUserId);
  }
}

// After the start a change only switches anonymization. Before it, even a denial can lead to a
// start, namely when the opt-out applies.
void AppsFlyerProvider::ChangeConsent(bool consent) {
  hasConsent = consent;
  if (!initialized_) return;
  if (sdkStarted) {
    Anonymize(!hasConsent);
  } else if ((!useCustomUserId || customUserId) && ConsentAllows()) {
    StartAppsFlyer();
  }
}

void AppsFlyerProvider::Anonymize(bool anonymize) {
  // Only changes reach the SDK. The flag begins as false, so a first Anonymize(false) sends
  // nothing, while true followed by false sends both.
  if (anonymized_ == anonymize) return;
  anonymized_ = anonymize;
  AppsFlyerSdk::Current().anonymizeUser(anonymize);
}

void AppsFlyerProvider::StartAppsFlyer() {
  if (sdkStarted) return;
  AppsFlyerSdk& sdk = AppsFlyerSdk::Current();
  // Without a custom id, a non-empty Firebase app instance id serves as the customer user id; if
  // there is none, the start goes ahead without it.
  if (!useCustomUserId) {
    if (const auto firebase = Core::GetService<IFirebaseService>()) {
      if (const auto instanceId = firebase->AppInstanceId(); instanceId && !instanceId->empty()) {
        sdk.setCustomerUserId(*instanceId);
      }
    }
  }
  Log::Info(StartLog);
  // Started through the one-time opt-out: nothing identifies the user from the first moment.
  if (!hasConsent) {
    Log::Warning(AnonymizeWarning);
    Anonymize(true);
  }
  // The user id and the anonymization must be set before this call, or the first data could leave
  // without them.
  sdk.startSDK();
  AppsFlyerAdRevenue::Current().start();
  sdkStarted = true;
  StartCoroutine(ConversionTimeout());
  // The uninstall token comes from a messaging service, which this app does not have.
  if (Core::IsInitialized()) SendAdditionalData();
  // Covers a core that is not ready yet; each success raised after this point sends the data
  // again.
  coreInitializations_ = Core::InitializationSucceeded().Subscribe([provider = engine::Ref<AppsFlyerProvider>(this)] {
    Tessarin::ContinueOnMainThread([provider] {
      if (provider) provider->SendAdditionalData();
    });
  });
}

engine::Coroutine AppsFlyerProvider::ConversionTimeout() {
  co_await engine::WaitForSecondsRealtime(ConversionTimeoutSeconds);
  // A result received during the wait turns this into a no-op. After a timeout, a late success is
  // still processed and can replace the "unknown" network with the real one.
  if (!HasConversionData) onConversionDataFail("timeout");
}

void AppsFlyerProvider::SendAdditionalData() {
  // An exception ends here as two error lines, so a failure to build or send this data does not
  // undo the start that called it.
  try {
    const bool withIronSource = VEXTA::mediationProvider.name == MediationProviderWithIronSource;
    AppsFlyerSdk::Current().setAdditionalData({
        {"vexta", std::string(VEXTAVersion::Version) + " " + (withIronSource ? "IS" : "AL")},
        {"cp", QDCoreModules::VersionOf(QDCoreModules::CrossPromoModule) + "," +
                   QDCoreModules::VersionOf(QDCoreModules::AdServerConnectorModule)},
        {"ads", QDCoreModules::VersionOf(QDCoreModules::AdvertisementsModule)},
        {"med", VEXTA::mediationProvider.pluginVersion},
    });
  } catch (const std::exception& error) {
    Log::Error(AdditionalDataProblem);
    Log::ErrorFormat(AdditionalDataError, error.what(), engine::CaptureStackTrace());
  }
}

void AppsFlyerProvider::onConversionDataSuccess(const std::string& conversionData) {
  try {
    // If parsing throws, ConversionData keeps its former value, possibly none, yet
    // HasConversionData still becomes true below. Readers must test the optional itself.
    ConversionData = AppsFlyerSdk::CallbackStringToDictionary(conversionData);
    const auto firebase = Core::GetService<IFirebaseService>();
    const std::string status = Member(*ConversionData, "af_status");
    if (!status.empty()) {
      const std::string mediaSource = Member(*ConversionData, "media_source");
      // A source is named only for a non-organic install that carries one: "Non-organic" with
      // media source "abc" gives "abc", while "Non-organic" without a media source gives
      // "organic". With no status at all, the stored source stays as it was.
      const std::string source = status == NonOrganicStatus && !mediaSource.empty() ? mediaSource : OrganicSource;
      if (firebase) firebase->SetUserPropertyString(AdNetworkProperty, source);
      platform::KeyValueStore::Default().SetString(AdSourceKey, source);
    }
    const std::string campaign = Member(*ConversionData, "campaign");
    if (!campaign.empty() && firebase) firebase->SetUserPropertyString(CampaignProperty, campaign);
  } catch (const std::exception& error) {
    Log::Warning(std::string(ConversionWarning) + error.what());
  }
  // Set before the event, so handlers already see the result as arrived. This part also runs after
  // a parse error, so nobody waits in vain.
  HasConversionData = true;
  receivedConversionData_.Invoke();
  AnonymizeWithoutConsent();
}

// The error text is not used. The stored ad source is left alone; only the Firebase property
// becomes "unknown".
void AppsFlyerProvider::onConversionDataFail(const std::string&) {
  if (const auto firebase = Core::GetService<IFirebaseService>()) {
    firebase->SetUserPropertyString(AdNetworkProperty, UnknownSource);
  }
  HasConversionData = true;
  receivedConversionData_.Invoke();
  AnonymizeWithoutConsent();
}

void AppsFlyerProvider::AnonymizeWithoutConsent() {
  Log::Info(AnonymizeLog);
  // Consent is read after the event handlers have run, so a grant made by one of them counts here.
  if (hasConsent) return;
  Log::Warning(AnonymizeWarning);
  Anonymize(true);
}

void AppsFlyerProvider::AttributeAndOpenStore(const std::string& appId, const std::string& campaign,
                                              const std::map<std::string, std::string>& parameters) {
  AppsFlyerSdk::Current().attributeAndOpenStore(appId, campaign, parameters, listener_);
}

void AppsFlyerProvider::SetUninstallToken(const std::string& token) {
  AppsFlyerSdk::Current().updateServerUninstallToken(token);
}

// This handler and the four below only log; they change neither the flags nor the stored source.
void AppsFlyerProvider::onAppOpenAttribution(const std::string& attributionData) {
  Log::InfoFormat("AppsFlyerProvider :: onAppOpenAttribution :: {0}", attributionData);
}
void AppsFlyerProvider::onAppOpenAttributionFailure(const std::string& error) {
  Log::InfoFormat("AppsFlyerProvider :: onAppOpenAttributionFailure :: {0}", error);
}
void AppsFlyerProvider::onInviteLinkGenerated(const std::string& link) {
  Log::InfoFormat("AppsFlyerProvider :: onInviteLinkGenerated :: {0}", link);
}
void AppsFlyerProvider::onInviteLinkGeneratedFailure(const std::string& error) {
  Log::InfoFormat("AppsFlyerProvider :: onInviteLinkGeneratedFailure :: {0}", error);
}
void AppsFlyerProvider::onOpenStoreLinkGenerated(const std::string& link) {
  Log::InfoFormat("AppsFlyerProvider :: onOpenStoreLinkGenerated :: {0}", link);
}

}  // namespace Vexta
