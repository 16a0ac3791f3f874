#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "framework/consent/consent_type.h"
#include "framework/consent/consent_view_result.h"
#include "framework/utility/task.h"
#include "platform/vendors/appsflyer/apps_flyer_sdk.h"
#include "sdk/facade/sdk_parameters.h"
#include "sdk/facade/sdk_part.h"
#include "sdk/mediation/i_ads_provider.h"
#include "sdk/mediation/iron_source_provider.h"
#include "sdk/pacing/banner_mechanism.h"
#include "sdk/pacing/interstitial_mechanism.h"
#include "sdk/pacing/rewarded_mechanism.h"

namespace Tessarin::CrossPromo {
class IAd;
}

namespace Vexta {

class AnalyticsTracker;
class AppsFlyerProvider;
class DeviceRegionMechanism;
class FPSCounter;
class WhitelistMechanism;

// The SDK's one entry point: a component on the persistent scene object "VEXTA" and the
// static surface the game and the SDK's own parts use. It reads the local parameters from the
// shipped property list "Android/AndroidConfiguration", creates the SDK's parts as child
// objects, and sequences the start of attribution and of the mediation provider on framework
// events: core initialization, every consent change, remote configuration and the attribution
// result. It hands the game's ad requests to the pacing mechanisms and re-raises their results
// as its own events. Main thread: framework events that arrive elsewhere are brought there.
//
// Stages, each set once: not started -> started (StartVEXTA: the object and its parts exist)
// -> core initialized (consent, remote-configuration and Facebook followed; the banner
// mechanism; attribution once its consent is decided) -> waiting (`adsInitialized`) -> ads
// initialized (`InitializationComplete`, the provider exists) -> destroyed (terminal: from
// then on StartVEXTA does nothing, Instance gives none, every operation gives false or "").
// Ads initialization happens at most once per run, attribution is created at most once.
class VEXTA final : public engine::Behaviour {
 public:
  using ConversionDataMap = platform::vendors::AttributionData;

  static constexpr const char* ObjectName = "VEXTA";
  static constexpr const char* LocalConfigurationResource = "Android/AndroidConfiguration";
  static constexpr const char* FirstSessionKey = "VEXTA_FIRST_SESSION";
  static constexpr const char* AttributionConsentTemplate = "Jo3xNX__p";
  static constexpr const char* AdsConsentTemplate = "1sjowD144";
  static constexpr const char* BannerMechanismName = "BannerMechanism";
  static constexpr const char* TesterOverlayName = "TesterGUI";
  static constexpr const char* VersionCrashKey = "VEXTA Version";
  static constexpr const char* WifiSettingsAction = "android.settings.WIFI_SETTINGS";
  // Without the first-session wait, the longest the ads wait for the attribution result.
  static constexpr float AttributionWaitSeconds = 10;
  static constexpr double DefaultFirstSessionWaitSeconds = 6;

  static constexpr const char* CoreInitializationLog = "VEXTA :: OnCoreInitialization";
  static constexpr const char* ConsentChangedLog = "VEXTA :: OnConsentChanged type=>{0}";
  static constexpr const char* RemoteConfigInitializedLog = "VEXTA :: OnCoreInitialization :: IsRemoteConfigInitialized";
  static constexpr const char* RemoteConfigInitializedEventLog = "VEXTA :: OnFirebaseRemoteConfigInitializedSuccessfulEvent";
  static constexpr const char* FetchRemoteConfigLog = "VEXTA :: FetchRemoteConfig";
  static constexpr const char* ProviderCheckLog = "VEXTA :: CheckAndInitProviders :: GetConsentStatus=>{0}, IfIdfaReady=>{1} ";
  static constexpr const char* InitAppsFlyerLog = "VEXTA :: CheckAndInitProviders :: InitAppsFlyer";
  static constexpr const char* AttributionWaitOverLog = "VEXTA :: no attribution result in time; ads start without it";
  static constexpr const char* ConsentServiceMissingError = "VEXTA :: no consent service; attribution and ads cannot start";
  static constexpr const char* ConsentUndefinedWarning = "Consent is undefined! Configure the Consent Config Node.";
  static constexpr const char* ReviewPopupError = "Error while showing popup";

  // ---- parts built into the app ------------------------------------------------------------
  // The provider ads initialization creates.
  static inline SdkPartType<IAdsProvider> mediationProvider = SdkPartType<IAdsProvider>::Of<IronSourceProvider>(
      IronSourceProvider::TypeName, platform::vendors::kIronSourcePluginVersion);
  // The pacing mechanisms and the tester overlay; an empty type means the part is not built in,
  // and the operations that need it give false or do nothing. The tester overlay is built
  // into tester builds only (SHOP_TESTER_GUI).
  static inline SdkPartType<IInterstitialMechanism> interstitialMechanismType =
      SdkPartType<IInterstitialMechanism>::Of<InterstitialMechanism>(InterstitialMechanism::TypeName);
  static inline SdkPartType<IRewardedMechanism> rewardedMechanismType =
      SdkPartType<IRewardedMechanism>::Of<RewardedMechanism>(RewardedMechanism::TypeName);
  static inline SdkPartType<IBannerMechanism> bannerMechanismType =
      SdkPartType<IBannerMechanism>::Of<BannerMechanism>(BannerMechanism::TypeName);
  static SdkPartType<engine::Component> testerOverlayType;

  // ---- static surface ----------------------------------------------------------------------
  // Starts the SDK once; nothing after destruction or while an instance exists.
  static void StartVEXTA();
  // None after destruction; otherwise starts the SDK when no instance exists yet, then gives it.
  static VEXTA* Instance();
  static bool InitializationComplete();

  // The five below first log a warning while the ads or the advertising-identifier consent is
  // undecided; they give false or do nothing without the mechanism they need.
  static bool IsInterstitialReady(const std::string& placement);
  // Tells the banner mechanism that a full-screen ad shows when the interstitial is ready.
  static void ShowInterstitial(const std::string& placement);
  static bool IsRewardedReady(const std::string& placement, bool withCP);
  // Tells the banner mechanism that a full-screen ad shows when the rewarded ad is ready.
  static void ShowRewarded(const std::string& placement);
  static void ShowBanner();
  // Whether the provider is showing a rewarded video.
  static bool IsRewardedShowed();
  // As a user action.
  static void HideBanner();
  static void StartCachingInterstitial();
  // The cross-promotion service's more-games page, when it has one to give; the banner
  // mechanism steps aside while it shows.
  static void ShowMoreGames();
  // The local "appId"; "" without it.
  static std::string GetAppId();
  // Asks once for the advertising-identifier consent (see the .cpp).
  static void SetReviewMode(bool reviewMode);
  // The device's country as an ISO 3166-1 alpha-2 code; "" when unknown.
  static std::string GetDeviceRegion();
  // Asks for every consent type; the task fails with the consent service's failure, or at once
  // without a consent service.
  static Tessarin::Utility::Task<Tessarin::Consent::ConsentViewResult> ShowConsent();
  static void TrackNoRewardedVideo(const std::string& placement);
  // Opens the Wi-Fi settings; a JavaException when the device cannot.
  static void ShowWifiSettings();
  // Kept and handed to attribution (now when it exists, else when it is created).
  static void SetCustomUserId(const std::string& id);
  // Shows the counter at (x, y), fractions of the screen from the top-left, when none shows.
  static void ShowFPSCounter(float x, float y);
  static void HideFPSCounter();

  // The loaded remote value when it is not empty, else the local value, else "".
  static std::string GetParameter(std::string_view key);
  // "" after destruction, without the property list or without the key.
  static std::string GetLocalParameter(std::string_view key);
  // "" without remote-configuration service, before it has loaded or without the key.
  static std::string GetRemoteParameter(std::string_view key);
  // A key of the SDK's table, looked up as the table says; its default when that finds
  // nothing or an empty value.
  static std::string Read(const SdkParameter& parameter);
  // Whether the key's switch is on, by its rule.
  static bool IsOn(const SdkParameter& parameter);

  // Whether an attribution result with data has arrived; false without a running facade.
  static bool HasConversionData();
  // The attribution result's data; none before one arrived.
  static std::optional<ConversionDataMap> ConversionData();

  // ---- events (raised on the main thread) --------------------------------------------------
  static engine::Event<>& VideoSuccessEvent();
  static engine::Event<>& VideoFailEvent();
  static engine::Event<>& VideoCancelEvent();
  static engine::Event<>& VideoDisplayEvent();
  static engine::Event<>& VideoClickEvent();
  static engine::Event<>& InterstitialCloseEvent();
  static engine::Event<>& InterstitialDisplayEvent();
  static engine::Event<>& InterstitialClickEvent();
  static engine::Event<>& InterstitialFailEvent();
  // Once, when ads initialization starts, before the provider exists.
  static engine::Event<>& InitializationStartEvent();
  // Each attribution result that carries data.
  static engine::Event<const ConversionDataMap&>& ReceivedConversionData();
  static engine::Event<>& BannerDisplayEvent();
  // The app runs again after a pause.
  static engine::Event<>& BackFromBackgroundEvent();
  static engine::Event<>& FbInitComplete();
  // Never raised on this platform.
  static engine::Event<>& LoginInGCSuccessfullEvent();
  static engine::Event<>& LoginInGCFailEvent();
  static engine::Event<>& LoggedOutGC();

  // Forgets the static state and every subscription to the events, as a new process (tests).
  static void Reset();

  // ---- instance state (read by tests and the SDK's parts) ----------------------------------
  bool isFirstSession() const { return isFirstSession_; }
  bool isPaused() const { return isPaused_; }
  bool adsInitialized() const { return adsInitialized_; }
  AppsFlyerProvider* appsFlyer() const { return appsFlyer_.get(); }
  AnalyticsTracker* analyticsTracker() const { return analyticsTracker_.get(); }
  DeviceRegionMechanism* deviceRegionMechanism() const { return deviceRegionMechanism_.get(); }
  IAdsProvider* adsProvider() const { return adsProvider_.get(); }
  IBannerMechanism* bannerMechanism() const { return bannerMechanism_.get(); }
  IInterstitialMechanism* interstitialMechanism() const { return interstitialMechanism_.get(); }
  IRewardedMechanism* rewardedMechanism() const { return rewardedMechanism_.get(); }
  FPSCounter* fpsCounter() const { return fpsCounter_.get(); }

  void OnApplicationPause(bool paused) override;
  void OnDestroy() override;

 private:
  void Begin();
  void LoadLocalParameters();
  template <class Interface>
  SdkPart<Interface> CreatePart(const SdkPartType<Interface>& type);
  void OnCoreInitialization();
  void OnCoreDeinitialization();
  void OnConsentChanged(Tessarin::Consent::ConsentType type);
  void ReapplyConsent();
  void OnRemoteConfigInitialized();
  void FollowTesterOverlay();
  void OnFacebookInitialized();
  void CheckAndInitProviders();
  void CreateAttribution();
  void EnterRemoteConfigWait();
  engine::Coroutine WaitBeforeAdsInitialization();
  double FirstSessionWaitSeconds() const;
  bool AttributionHasResult() const;
  void InitAds();
  void WireEvents();
  void OnConversionData();
  static VEXTA* Live();
  static void WarnWhenConsentUndefined();

  std::optional<std::map<std::string, std::string>> configuration_;  // the property list, when readable
  SdkPart<IAdsProvider> adsProvider_;                       // set by InitAds
  engine::Ref<AppsFlyerProvider> appsFlyer_;                // created once its consent is decided
  engine::Ref<AnalyticsTracker> analyticsTracker_;
  engine::Ref<WhitelistMechanism> whitelistMechanism_;
  engine::Ref<DeviceRegionMechanism> deviceRegionMechanism_;
  SdkPart<IInterstitialMechanism> interstitialMechanism_;
  SdkPart<IRewardedMechanism> rewardedMechanism_;
  SdkPart<IBannerMechanism> bannerMechanism_;
  engine::Ref<FPSCounter> fpsCounter_;                      // while shown
  std::shared_ptr<Tessarin::CrossPromo::IAd> currentlyDisplayedMoreGames_;  // the page last shown
  bool isFirstSession_ = false;       // set at start from the stored first-session flag
  bool isPaused_ = false;             // the last pause state the engine reported
  bool adsInitialized_ = false;       // set when the wait before ads initialization begins
  bool coreHandled_ = false;          // the core-initialization handler ran for this core start; cleared when it stops
  bool remoteWaitEntered_ = false;    // ads wait for the first remote result; set once
  bool remoteResultArrived_ = false;  // a remote load succeeded or failed since core initialization
  bool reviewPopupShowed_ = false;    // SetReviewMode asked once
  std::optional<std::string> customUserId_;

  engine::Subscription coreInitialized_, coreWillDeinitialize_, consentChanged_, remoteInitialized_,
      remoteOutcomeSucceeded_, remoteOutcomeFailed_, testerSucceeded_, testerFailed_, remoteWaitSucceeded_,
      remoteWaitFailed_, facebookInitialized_, attributionResults_, attributionForAds_, bannerShown_, moreGamesShown_,
      moreGamesHidden_;
  std::vector<engine::Subscription> wiring_;  // the event wiring of ads initialization
};

}  // namespace Vexta
