/*
 * Runs the SDK's start-up and carries the static calls the game makes. One engine object holds the
 * live parts, while a static state and a static set of events exist apart from it. Start-up leads
 * from local parameters and ad mechanisms through the core services and the user's consent to
 * attribution, and from there to ads, with event subscriptions and a coroutine bridging the waits.
 * Once the ads provider exists, ad callbacks are relayed to the tracker and the static events.
 * Requests go to the live facade and do nothing, or return an empty answer, without it.
 */
#include "sdk/facade/vexta.h"

#include "crosspromo/service/cross_promo_service.h"
#include "engine/core/application.h"
#include "engine/core/debug.h"
#include "engine/core/lifetime.h"
#include "engine/resources/resources.h"
#include "framework/advertising_id/i_advertising_id_service.h"
#include "framework/consent/i_consent_service.h"
#include "framework/core/core.h"
#include "framework/core/main_thread_continuation.h"
#include "framework/facebook/i_facebook_service.h"
#include "framework/firebase/i_firebase_crashlytics_service.h"
#include "framework/firebase/i_firebase_remote_config_service.h"
#include "framework/logging/log.h"
#include "framework/utility/errors.h"
#include "platform/android/bridge/java_bridge.h"
#include "platform/storage/key_value_store.h"
#include "sdk/analytics/analytics_tracker.h"
#include "sdk/analytics/apps_flyer_provider.h"
#include "sdk/facade/android_utils.h"
#include "sdk/facade/device_region_mechanism.h"
#include "sdk/facade/fps_counter.h"
#include "sdk/facade/property_list_reader.h"
#include "sdk/facade/qd_core_modules.h"
#include "sdk/facade/sdk_consent_handler.h"
#include "sdk/facade/vexta_version.h"
#include "sdk/facade/whitelist_mechanism.h"
#ifdef SHOP_TESTER_GUI
#include "sdk/tester/tester_gui.h"
#endif

namespace Vexta {

#ifdef SHOP_TESTER_GUI
SdkPartType<engine::Component> VEXTA::testerOverlayType = SdkPartType<engine::Component>::Of<TesterGUI>(TesterGUI::TypeName);
#else
// Without the tester build the type stays empty, so CreatePart makes nothing even when the remote
// switch asks for the overlay.
SdkPartType<engine::Component> VEXTA::testerOverlayType;
#endif

using Tessarin::Log;
using Tessarin::Consent::ConsentStatus;
using Tessarin::Consent::ConsentType;
using Tessarin::Consent::IConsentService;
using Tessarin::Firebase::IFirebaseRemoteConfigService;
using Tessarin::Firebase::RemoteParameters;

namespace {

// The static state of the facade: what survives its object, for the whole run.
struct StaticState {
  engine::Ref<VEXTA> instance;      // the live facade
  bool wasDestroyed = false;        // set when the facade's object is destroyed; never cleared
  bool initializationComplete = false;  // set once, when ads initialization starts
};

// Built on first use, so a call made while other files' statics are still being initialized finds
// it ready.
StaticState& State() {
  static StaticState state;
  return state;
}

struct Events {
  engine::Event<> videoSuccess, videoFail, videoCancel, videoDisplay, videoClick, interstitialClose,
      interstitialDisplay, interstitialClick, interstitialFail, initializationStart, bannerDisplay,
      backFromBackground, fbInitComplete, loginInGCSuccessfull, loginInGCFail, loggedOutGC;
  engine::Event<const VEXTA::ConversionDataMap&> receivedConversionData;

  // A new event without arguments has to be added to this list as well, or its subscribers survive
  // Reset.
  void Clear() {
    for (engine::Event<>* event :
         {&videoSuccess, &videoFail, &videoCancel, &videoDisplay, &videoClick, &interstitialClose, &interstitialDisplay,
          &interstitialClick, &interstitialFail, &initializationStart, &bannerDisplay, &backFromBackground,
          &fbInitComplete, &loginInGCSuccessfull, &loginInGCFail, &loggedOutGC}) {
      event->Clear();
    }
    receivedConversionData.Clear();
  }
};

Events& TheEvents() {
  static Events events;
  return events;
}

std::shared_ptr<IFirebaseRemoteConfigService> RemoteConfig() {
  return Core::GetService<IFirebaseRemoteConfigService>();
}

// A handler that runs `body` with the facade on the main thread (at once when it is called
// there), as long as the facade lives.
template <class... Args, class Body>
std::function<void(Args...)> OnMainThread(VEXTA* facade, Body body) {
  // The facade is held through a Ref, so work still queued when it is destroyed finds no live
  // object and is dropped. The inner lambda captures the arguments by copy, so an event's
  // reference parameter need not outlast the event call.
  return [self = engine::Ref<VEXTA>(facade), body](Args... args) {
    Tessarin::ContinueOnMainThread([self, body, args...] {
      if (VEXTA* live = self.get()) body(*live, args...);
    });
  };
}

}  // namespace

// ---- start -----------------------------------------------------------------------------------

void VEXTA::StartVEXTA() {
  StaticState& state = State();
  // A destroyed facade is not built again, which keeps late calls during shutdown from creating a
  // new object; nor is one built outside play or beside a living one.
  if (state.wasDestroyed || !engine::Application::isPlaying() || state.instance) return;
  engine::GameObject* object = engine::GameObject::Create(ObjectName);
  VEXTA* facade = object->AddComponent<VEXTA>();
  // Set before Begin, because parameter reads during the start find the facade through this
  // reference.
  state.instance = facade;
  engine::DontDestroyOnLoad(object);
  facade->Begin();
}

// Creates the facade on demand, and still returns null when StartVEXTA refuses, as it does outside
// play.
VEXTA* VEXTA::Instance() {
  if (State().wasDestroyed) return nullptr;
  if (!State().instance) StartVEXTA();
  return State().instance.get();
}

// Never creates anything, unlike Instance. The game's requests go through it, so a request made
// too early or too late does not start the SDK.
VEXTA* VEXTA::Live() { return State().wasDestroyed ? nullptr : State().instance.get(); }

bool VEXTA::InitializationComplete() { return State().initializationComplete; }

void VEXTA::Begin() {
  // Comes first because the core handling further down already reads these parameters, such as the
  // attribution keys.
  LoadLocalParameters();
  // Their Initialize is the first use of Core, which may build the service host and start it.
  if ((interstitialMechanism_ = CreatePart(interstitialMechanismType))) interstitialMechanism_->Initialize();
  if ((rewardedMechanism_ = CreatePart(rewardedMechanismType))) rewardedMechanism_->Initialize();

  platform::KeyValueStore& store = platform::KeyValueStore::Default();
  // A missing key reads as 1, so a fresh install counts as the first session. The 0 is stored at
  // once, so the next start is a later session even if this run ends early.
  if (store.GetInt(FirstSessionKey, 1) == 1) {
    isFirstSession_ = true;
    store.SetInt(FirstSessionKey, 0);
  }

  whitelistMechanism_ = engine::GameObject::Create(WhitelistMechanism::ObjectName, transform())
                            ->AddComponent<WhitelistMechanism>();
  WhitelistMechanism::instance = whitelistMechanism_;
  deviceRegionMechanism_ = engine::GameObject::Create(DeviceRegionMechanism::ObjectName, transform())
                               ->AddComponent<DeviceRegionMechanism>();
  analyticsTracker_ =
      engine::GameObject::Create(AnalyticsTracker::ObjectName, transform())->AddComponent<AnalyticsTracker>();

  // Subscribed before the check, so a core start that ends in between is not missed; the
  // handler runs once per core start either way.
  coreInitialized_ = Core::InitializationSucceeded().Subscribe(
      OnMainThread(this, [](VEXTA& facade) { facade.OnCoreInitialization(); }));
  coreWillDeinitialize_ = Core::WillDeinitialize().Subscribe(
      OnMainThread(this, [](VEXTA& facade) { facade.OnCoreDeinitialization(); }));
  if (Core::IsInitialized()) OnCoreInitialization();
}

void VEXTA::LoadLocalParameters() {
  const std::optional<std::string> text = engine::Resources::LoadText(LocalConfigurationResource);
  if (!text) {
    Log::WarningFormat("VEXTA :: the property list '{0}' is missing; every local parameter reads as empty",
                       LocalConfigurationResource);
    return;
  }
  // An unreadable list leaves the configuration without a value, just like a missing one:
  // GetLocalParameter then returns empty text and Read falls back to each parameter's whenAbsent.
  configuration_ = PropertyListReader::ReadRootDictionary(*text);
}

// An empty type gives an empty part and creates no child object, so callers test the result before
// using it.
template <class Interface>
SdkPart<Interface> VEXTA::CreatePart(const SdkPartType<Interface>& type) {
  if (!type) return {};
  return type.addTo(*engine::GameObject::Create(type.name, transform()));
}

// ---- core, consent, remote configuration, Facebook --------------------------------------------

void VEXTA::OnCoreInitialization() {
  // The core's event and the direct check in Begin can both lead here for the same start. The flag
  // lets the first one through, and OnCoreDeinitialization clears it so that a restarted core is
  // handled again.
  if (coreHandled_) return;
  coreHandled_ = true;
  Log::Info(CoreInitializationLog);

  if (const auto consent = Core::GetService<IConsentService>()) {
    consentChanged_ = consent->ConsentChanged().Subscribe(OnMainThread<ConsentType>(
        this, [](VEXTA& facade, ConsentType type) { facade.OnConsentChanged(type); }));
  } else {
    Log::Error(ConsentServiceMissingError);
  }

  // Both outcomes are subscribed to before the fetch that OnRemoteConfigInitialized may start just
  // below, so even a quick result is noticed.
  if (const auto remote = RemoteConfig()) {
    // Any result from now on ends the wait for the first one.
    remoteOutcomeSucceeded_ = remote->RemoteConfigLoadingSucceeded().Subscribe(OnMainThread<const RemoteParameters&>(
        this, [](VEXTA& facade, const RemoteParameters&) { facade.remoteResultArrived_ = true; }));
    remoteOutcomeFailed_ = remote->RemoteConfigLoadingFailed().Subscribe(
        OnMainThread(this, [](VEXTA& facade) { facade.remoteResultArrived_ = true; }));
    if (remote->IsRemoteConfigInitialized()) {
      Log::Info(RemoteConfigInitializedLog);
      OnRemoteConfigInitialized();
    } else {
      remoteInitialized_ = remote->FirebaseRemoteConfigInitializedSuccessful().Subscribe(
          OnMainThread(this, [](VEXTA& facade) { facade.OnRemoteConfigInitialized(); }));
    }
  }

  if (const auto crashReports = Core::GetService<Tessarin::Firebase::IFirebaseCrashlyticsService>()) {
    crashReports->SetCustomKey(VersionCrashKey, std::string(VEXTAVersion::Version));
    for (const auto& [module, version] : QDCoreModules::Modules()) crashReports->SetCustomKey(module, version);
  }

  // Covers a consent decided before this point; apart from this call, the check runs only when a
  // consent changes.
  CheckAndInitProviders();
  FollowTesterOverlay();

  if (const auto facebook = Core::GetService<Tessarin::Facebook::IFacebookService>()) {
    if (facebook->IsSdkInitialized()) {
      OnFacebookInitialized();
    } else {
      facebookInitialized_ =
          facebook->SdkInitialized().Subscribe(OnMainThread(this, [](VEXTA& facade) { facade.OnFacebookInitialized(); }));
    }
  }
}

// The parts already created stay. After a core restart the provider check finds appsFlyer_ and
// adsInitialized_ still set and does not build attribution or ads a second time.
void VEXTA::OnCoreDeinitialization() {
  consentChanged_.Reset();
  coreHandled_ = false;
}

void VEXTA::OnConsentChanged(ConsentType type) {
  Log::InfoFormat(ConsentChangedLog, Tessarin::Consent::ToString(type));
  // Only providers that already exist are updated here. One created by the check that follows gets
  // its consent as part of its own creation.
  ReapplyConsent();
  CheckAndInitProviders();
}

void VEXTA::ReapplyConsent() {
  if (appsFlyer_) {
    appsFlyer_->ChangeConsent(SdkConsentHandler::StatusOf(AttributionConsentTemplate) == ConsentStatus::Granted);
  }
  // The provider hands the consent to the mediation network and the further ad networks.
  if (adsProvider_) {
    adsProvider_->SetConsent(SdkConsentHandler::HasConsent(AdsConsentTemplate));
  } else {
    // Before the provider exists, the networks outside the mediation are still told directly.
    SdkConsentHandler::SetConsent();
  }
}

// Reached directly when the service was ready at core start, otherwise through the event, whose
// subscription is dropped here so that it starts one fetch only.
void VEXTA::OnRemoteConfigInitialized() {
  remoteInitialized_.Reset();
  Log::Info(RemoteConfigInitializedEventLog);
  Log::Info(FetchRemoteConfigLog);
  if (const auto remote = RemoteConfig()) remote->FetchRemoteConfig();
}

void VEXTA::FollowTesterOverlay() {
  const auto remote = RemoteConfig();
  if (!remote) return;
  // Only the first result counts; later loads are not watched.
  testerSucceeded_ = remote->RemoteConfigLoadingSucceeded().Subscribe(
      OnMainThread<const RemoteParameters&>(this, [](VEXTA& facade, const RemoteParameters&) {
        // Whichever outcome comes first drops both subscriptions.
        facade.testerSucceeded_.Reset();
        facade.testerFailed_.Reset();
        if (IsOn(SdkParameters::TesterGuiOn)) facade.CreatePart(testerOverlayType);
      }));
  // A failed first load ends the watch without an overlay, even if the shipped property list has
  // the switch on.
  testerFailed_ = remote->RemoteConfigLoadingFailed().Subscribe(OnMainThread(this, [](VEXTA& facade) {
    facade.testerSucceeded_.Reset();
    facade.testerFailed_.Reset();
  }));
}

void VEXTA::OnFacebookInitialized() {
  facebookInitialized_.Reset();
  TheEvents().fbInitComplete.Invoke();
}

// ---- attribution and ads ----------------------------------------------------------------------

void VEXTA::CheckAndInitProviders() {
  const ConsentStatus attribution = SdkConsentHandler::StatusOf(AttributionConsentTemplate);
  // The advertising identifier is always ready on this platform.
  Log::InfoFormat(ProviderCheckLog, Tessarin::Consent::ToString(attribution), "True");
  // A denied consent creates the provider as well; CreateAttribution then passes it false.
  if (attribution != ConsentStatus::Unknown && !appsFlyer_) CreateAttribution();

  // The search by name finds the mechanism's object from an earlier check, so later checks do not
  // add another.
  if (bannerMechanismType && !engine::GameObject::Find(BannerMechanismName)) {
    if ((bannerMechanism_ = CreatePart(bannerMechanismType))) {
      // The static banner event has a second source, the ads provider's own banner event,
      // connected in WireEvents.
      bannerShown_ = bannerMechanism_->BannerShown().Subscribe([] { TheEvents().bannerDisplay.Invoke(); });
    }
  }

  if (!adsInitialized_ && appsFlyer_) {
    const auto remote = RemoteConfig();
    // In the editor, ads count as initialized straight away: the game gets its start event, but no
    // provider is created.
    if (engine::Application::isEditor()) {
      State().initializationComplete = true;
      adsInitialized_ = true;
      TheEvents().initializationStart.Invoke();
    } else if (remote && IsOn(SdkParameters::InitializeAfterRemoteConfig) && !remote->IsRemoteConfigLoaded() &&
               !remoteResultArrived_) {
      // Reached only while no remote result of either kind has arrived. A failed load counts as a
      // result, so a start without a network is not held back after the failure.
      EnterRemoteConfigWait();
    } else {
      StartCoroutine(WaitBeforeAdsInitialization());
    }
  }

  if (analyticsTracker_) analyticsTracker_->TrackNoTablet();
}

// The result subscription and the consent both come before Initialize, so a result delivered
// during it is not missed and the provider knows the user's decision when it starts.
void VEXTA::CreateAttribution() {
  Log::Info(InitAppsFlyerLog);
  appsFlyer_ = engine::GameObject::Create(AppsFlyerProvider::ObjectName, transform())->AddComponent<AppsFlyerProvider>();
  attributionResults_ = appsFlyer_->ReceivedConversionData().Subscribe([this] { OnConversionData(); });
  appsFlyer_->SetConsent(SdkConsentHandler::StatusOf(AttributionConsentTemplate) == ConsentStatus::Granted);
  appsFlyer_->Initialize(GetLocalParameter(SdkParameters::AppsFlyerAppId.key),
                         GetLocalParameter(SdkParameters::AppsFlyerDevKey.key));
  // The game may have set the id before this provider existed; SetCustomUserId kept it for this
  // moment.
  if (customUserId_) appsFlyer_->SetCustomUserId(*customUserId_);
}

void VEXTA::OnConversionData() {
  // The provider's signal carries no data itself, so the event is raised only if the map is really
  // there.
  if (appsFlyer_ && appsFlyer_->ConversionData) TheEvents().receivedConversionData.Invoke(*appsFlyer_->ConversionData);
}

void VEXTA::EnterRemoteConfigWait() {
  // Every consent change runs the provider check; the wait is entered by the first only.
  if (remoteWaitEntered_) return;
  remoteWaitEntered_ = true;
  // Relies on the service being present, which the calling check has just established.
  const auto remote = RemoteConfig();
  // Shared by success and failure, since either ends the wait. A provider check that ran after the
  // result may already have started the coroutine, so adsInitialized_ is tested again.
  const auto proceed = [](VEXTA& facade) {
    facade.remoteWaitSucceeded_.Reset();
    facade.remoteWaitFailed_.Reset();
    if (!facade.adsInitialized_) facade.StartCoroutine(facade.WaitBeforeAdsInitialization());
  };
  remoteWaitSucceeded_ = remote->RemoteConfigLoadingSucceeded().Subscribe(OnMainThread<const RemoteParameters&>(
      this, [proceed](VEXTA& facade, const RemoteParameters&) { proceed(facade); }));
  remoteWaitFailed_ = remote->RemoteConfigLoadingFailed().Subscribe(OnMainThread(this, proceed));
}

// With the deeplink switch off, ads start after one frame. With it on, the first session waits its
// configured seconds and then starts with or without a result, while a later session without a
// result starts when one arrives or when AttributionWaitSeconds have passed.
engine::Coroutine VEXTA::WaitBeforeAdsInitialization() {
  // Set ahead of the waits, so a consent change during them does not start a second coroutine.
  adsInitialized_ = true;
  co_await engine::WaitForEndOfFrame();
  const bool waitForDeeplink = IsOn(SdkParameters::WaitForDeeplink);
  if (isFirstSession_ && waitForDeeplink) co_await engine::WaitForSecondsRealtime(static_cast<float>(FirstSessionWaitSeconds()));
  if (waitForDeeplink && !AttributionHasResult()) {
    // The first session's wait is over already; a later session waits for the result, boundedly.
    if (!isFirstSession_) {
      // A result that arrives in time starts the ads from inside this wait. The coroutine still
      // runs on to its own InitAds call, which then finds the work done and returns.
      attributionForAds_ = appsFlyer_->ReceivedConversionData().Subscribe([this] { InitAds(); });
      co_await engine::WaitForSecondsRealtime(AttributionWaitSeconds);
    }
    if (!State().initializationComplete) Log::Info(AttributionWaitOverLog);
  }
  InitAds();
}

// Reads the raw local texts, because Read would put in its whenAbsent value and hide that the
// first spelling is missing. "8" gives 8 seconds; "8s" is not empty, so the second spelling is not
// tried and the default applies.
double VEXTA::FirstSessionWaitSeconds() const {
  std::string text = GetLocalParameter(SdkParameters::DeeplinkWaitTime.key);
  if (text.empty()) text = GetLocalParameter(SdkParameters::DeeplingWaitTime.key);
  return ParseNumberOr(text, DefaultFirstSessionWaitSeconds);
}

bool VEXTA::AttributionHasResult() const { return appsFlyer_ && appsFlyer_->HasConversionData; }

// May be called both by the attribution event and at the end of the coroutine;
// initializationComplete lets one call do the work. It is set before the event is raised, so a
// handler that asks InitializationComplete gets true.
void VEXTA::InitAds() {
  attributionForAds_.Reset();
  if (!Core::GetService<IConsentService>() || State().initializationComplete) return;
  State().initializationComplete = true;
  TheEvents().initializationStart.Invoke();
  adsProvider_ = CreatePart(mediationProvider);
  // Without a mediation provider in the build, initialization still counts as complete and the
  // game has had its event, but no ads follow.
  if (!adsProvider_) return;
  adsProvider_->SetConsent(SdkConsentHandler::HasConsent(AdsConsentTemplate));
  // Consent, event wiring and the mechanisms' links to the provider all come before its
  // Initialize, so that its first callbacks already find their receivers.
  WireEvents();
  if (bannerMechanism_) bannerMechanism_->SetAdsProvider(adsProvider_);
  if (interstitialMechanism_) interstitialMechanism_->SetAdsProvider(adsProvider_);
  if (rewardedMechanism_) rewardedMechanism_->SetAdsProvider(adsProvider_);
  // The parameter asks for manual caching while the argument has the opposite sense: "TRUE" in the
  // list passes false.
  adsProvider_->Initialize(!IsOn(SdkParameters::ManualInterstitialCaching));
}

// Needs adsProvider_ to be set already. The handlers may keep a reference to the events because
// these are static, and they fetch the tracker anew each time, so a destroyed one is skipped.
void VEXTA::WireEvents() {
  Events& events = TheEvents();
  const auto tracker = [this] { return analyticsTracker_.get(); };
  if (IInterstitialMechanism* interstitial = interstitialMechanism_.get()) {
    wiring_.push_back(interstitial->InterstitialCloseEvent().Subscribe([&events] { events.interstitialClose.Invoke(); }));
    wiring_.push_back(interstitial->InterstitialDisplayEvent().Subscribe([&events, tracker](const std::string& placement) {
      // The tracker receives the placement; the static event carries none, so the game learns only
      // that an interstitial appeared.
      if (AnalyticsTracker* t = tracker()) t->TrackDisplay(AdType::interstitial, placement);
      events.interstitialDisplay.Invoke();
    }));
    wiring_.push_back(interstitial->InterstitialClickEvent().Subscribe([&events] { events.interstitialClick.Invoke(); }));
    wiring_.push_back(interstitial->InterstitialFailEvent().Subscribe([&events] { events.interstitialFail.Invoke(); }));
  }
  if (IRewardedMechanism* rewarded = rewardedMechanism_.get()) {
    wiring_.push_back(rewarded->VideoCachedSuccessfulEvent().Subscribe([tracker] {
      if (AnalyticsTracker* t = tracker()) t->TrackFill(AdType::rewarded);
    }));
    wiring_.push_back(rewarded->VideoCanceledEvent().Subscribe([&events, tracker] {
      events.videoCancel.Invoke();
      if (AnalyticsTracker* t = tracker()) t->TrackFill(AdType::rewarded);
    }));
    wiring_.push_back(rewarded->VideoClickEvent().Subscribe([&events] { events.videoClick.Invoke(); }));
    wiring_.push_back(rewarded->VideoSuccessEvent().Subscribe([&events] { events.videoSuccess.Invoke(); }));
    wiring_.push_back(rewarded->VideoFailEvent().Subscribe([&events, tracker](const std::string& placement) {
      if (AnalyticsTracker* t = tracker()) t->TrackAdFail(AdType::rewarded, placement);
      events.videoFail.Invoke();
    }));
    wiring_.push_back(rewarded->VideoDisplayEvent().Subscribe([&events, tracker](const std::string& placement) {
      if (AnalyticsTracker* t = tracker()) t->TrackDisplay(AdType::rewarded, placement);
      events.videoDisplay.Invoke();
    }));
  }
  wiring_.push_back(adsProvider_->BannerShowEvent().Subscribe([&events, tracker] {
    if (AnalyticsTracker* t = tracker()) t->TrackDisplay(AdType::banner, "");
    events.bannerDisplay.Invoke();
  }));
}

// ---- the game's requests ----------------------------------------------------------------------

void VEXTA::WarnWhenConsentUndefined() {
  // StatusOf also answers Unknown when there is no consent service, so its presence is tested
  // separately to keep that case from counting as undecided.
  const bool adsUndecided = Core::GetService<IConsentService>() &&
                            SdkConsentHandler::StatusOf(AdsConsentTemplate) == ConsentStatus::Unknown;
  const auto advertisingId = Core::GetService<Tessarin::AdvertisingId::IAdvertisingIdService>();
  if (adsUndecided || (advertisingId && advertisingId->GetCachedConsentStatus() == ConsentStatus::Unknown)) {
    Log::Warning(ConsentUndefinedWarning);
  }
}

bool VEXTA::IsInterstitialReady(const std::string& placement) {
  WarnWhenConsentUndefined();
  const VEXTA* facade = Live();
  if (!facade || !facade->interstitialMechanism_) return false;
  return facade->interstitialMechanism_->IsInterstitialReady(placement);
}

void VEXTA::ShowInterstitial(const std::string& placement) {
  WarnWhenConsentUndefined();
  const VEXTA* facade = Live();
  if (!facade || !facade->interstitialMechanism_) return;
  // The banner mechanism hears of the full-screen ad before it is shown, and only if one is ready.
  // The show request itself is passed on in either case, leaving the mechanism to deal with an ad
  // that is not ready.
  if (facade->interstitialMechanism_->IsInterstitialReady(placement) && facade->bannerMechanism_) {
    facade->bannerMechanism_->FullscreenAdShowed();
  }
  facade->interstitialMechanism_->ShowInterstitial(placement);
}

bool VEXTA::IsRewardedReady(const std::string& placement, bool withCP) {
  WarnWhenConsentUndefined();
  const VEXTA* facade = Live();
  if (!facade || !facade->rewardedMechanism_) return false;
  return facade->rewardedMechanism_->IsRewardedReady(placement, withCP);
}

void VEXTA::ShowRewarded(const std::string& placement) {
  WarnWhenConsentUndefined();
  const VEXTA* facade = Live();
  if (!facade || !facade->rewardedMechanism_) return;
  // Same order as for interstitials; readiness is asked here with withCP set to true.
  if (facade->rewardedMechanism_->IsRewardedReady(placement, true) && facade->bannerMechanism_) {
    facade->bannerMechanism_->FullscreenAdShowed();
  }
  facade->rewardedMechanism_->ShowRewarded(placement);
}

bool VEXTA::IsRewardedShowed() {
  const VEXTA* facade = Live();
  return facade && facade->rewardedMechanism_ && facade->rewardedMechanism_->IsRewardedShowed();
}

void VEXTA::ShowBanner() {
  WarnWhenConsentUndefined();
  const VEXTA* facade = Live();
  if (facade && facade->bannerMechanism_) facade->bannerMechanism_->ShowBanner();
}

void VEXTA::HideBanner() {
  const VEXTA* facade = Live();
  if (facade && facade->bannerMechanism_) facade->bannerMechanism_->HideBanner(true);
}

void VEXTA::StartCachingInterstitial() {
  const VEXTA* facade = Live();
  if (facade && facade->adsProvider_) facade->adsProvider_->StartCachingInterstitial();
}

void VEXTA::ShowMoreGames() {
  VEXTA* facade = Live();
  const auto crossPromo = Core::GetService<Tessarin::CrossPromo::CrossPromoService>();
  if (!facade || !crossPromo) return;
  const auto ad = crossPromo->GetAd(Tessarin::CrossPromo::AdUnit::MoreGames);
  if (!ad) return;
  facade->currentlyDisplayedMoreGames_ = ad;
  // Looks the banner mechanism up when an event arrives, so the handlers do nothing once the
  // facade or the mechanism is gone.
  const auto banner = [self = engine::Ref<VEXTA>(facade)] { return self ? self->bannerMechanism_.get() : nullptr; };
  // Both subscriptions are in place before Show, and assigning them replaces those of an earlier
  // call.
  facade->moreGamesShown_ = ad->Shown().Subscribe([banner] {
    if (IBannerMechanism* mechanism = banner()) mechanism->MoreGamesShowed();
  });
  facade->moreGamesHidden_ = ad->Hidden().Subscribe([banner] {
    if (IBannerMechanism* mechanism = banner()) mechanism->AfterMoreGames();
  });
  ad->Show();
}

std::string VEXTA::GetAppId() { return GetLocalParameter(SdkParameters::AppId.key); }

// Asks once per run, without waiting, unless the remote switch turns the question off or the
// user already refused the advertising identifier.
void VEXTA::SetReviewMode(bool reviewMode) {
  VEXTA* facade = Live();
  if (!facade || !reviewMode || facade->reviewPopupShowed_ || !IsOn(SdkParameters::ShowIdfaPopup)) return;
  // Set before the services are looked up, so a call that finds them missing also uses up this
  // run's one question.
  facade->reviewPopupShowed_ = true;
  const auto advertisingId = Core::GetService<Tessarin::AdvertisingId::IAdvertisingIdService>();
  const auto consent = Core::GetService<IConsentService>();
  if (!advertisingId || !consent || advertisingId->GetCachedConsentStatus() == ConsentStatus::Denied) return;
  // The answer is not awaited here; a granted or refused consent takes effect through the consent
  // service's change event, and only a failure is logged.
  consent->AskForConsentAsync(ConsentType::AdvertisingIdentifier).Then([](const auto& task) {
    if (task.IsFaulted()) engine::Debug::LogError(ReviewPopupError);
  });
}

std::string VEXTA::GetDeviceRegion() {
  const VEXTA* facade = Live();
  if (!facade || !facade->deviceRegionMechanism_) return "";
  return facade->deviceRegionMechanism_->GetDeviceLocalization();
}

Tessarin::Utility::Task<Tessarin::Consent::ConsentViewResult> VEXTA::ShowConsent() {
  using Result = Tessarin::Consent::ConsentViewResult;
  const auto consent = Core::GetService<IConsentService>();
  if (!consent) {
    // The error travels inside the returned task instead of being thrown, so callers handle a
    // missing service like any other failed request.
    return Tessarin::Utility::Task<Result>::FromException(
        std::make_exception_ptr(Tessarin::InvalidOperationException("There is no consent service to ask.")));
  }
  return consent->AskForConsentAsync(ConsentType::All);
}

void VEXTA::TrackNoRewardedVideo(const std::string& placement) {
  const VEXTA* facade = Live();
  if (facade && facade->analyticsTracker_) facade->analyticsTracker_->TrackAdFail(AdType::rewarded, placement);
}

void VEXTA::ShowWifiSettings() {
  using platform::android::JavaObject;
  JavaObject activity = AndroidUtils::CurrentActivity();
  JavaObject intent = JavaObject::Create("android.content.Intent", std::string(WifiSettingsAction));
  activity.Call("startActivity", intent);
  intent.Dispose();
  activity.Dispose();
}

void VEXTA::SetCustomUserId(const std::string& id) {
  VEXTA* facade = Live();
  if (!facade) return;
  // Kept even without a provider, so that CreateAttribution can pass it on later.
  facade->customUserId_ = id;
  if (facade->appsFlyer_) facade->appsFlyer_->SetCustomUserId(id);
}

void VEXTA::ShowFPSCounter(float x, float y) {
  VEXTA* facade = Live();
  // While a counter exists, a further call changes nothing, not even its position; HideFPSCounter
  // has to come first.
  if (!facade || facade->fpsCounter_) return;
  FPSCounter* counter = engine::GameObject::Create(FPSCounter::ObjectName)->AddComponent<FPSCounter>();
  counter->SetPosition(x, y);
  facade->fpsCounter_ = counter;
}

void VEXTA::HideFPSCounter() {
  VEXTA* facade = Live();
  if (!facade || !facade->fpsCounter_) return;
  engine::Destroy(facade->fpsCounter_->gameObject());
  // Cleared at once, so ShowFPSCounter can create a new counter straight away.
  facade->fpsCounter_ = nullptr;
}

// ---- parameters -------------------------------------------------------------------------------

std::string VEXTA::GetParameter(std::string_view key) {
  // An empty remote value counts as absent, so the remote configuration cannot blank out a local
  // text.
  std::string remote = GetRemoteParameter(key);
  return remote.empty() ? GetLocalParameter(key) : remote;
}

std::string VEXTA::GetLocalParameter(std::string_view key) {
  const VEXTA* facade = Live();
  if (!facade || !facade->configuration_) return "";
  const auto found = facade->configuration_->find(std::string(key));
  return found == facade->configuration_->end() ? "" : found->second;
}

std::string VEXTA::GetRemoteParameter(std::string_view key) {
  const auto remote = RemoteConfig();
  // Until the remote values are loaded everything reads as empty here, so a parameter can change
  // from its local or default text to the remote one during a run.
  if (!remote || !remote->IsRemoteConfigLoaded()) return "";
  return remote->RemoteParameter(std::string(key)).value_or("");
}

std::string VEXTA::Read(const SdkParameter& parameter) {
  std::string value;
  switch (parameter.lookup) {
    case ParameterLookup::Local: value = GetLocalParameter(parameter.key); break;
    case ParameterLookup::RemoteElseLocal: value = GetParameter(parameter.key); break;
    case ParameterLookup::RemoteOnly: value = GetRemoteParameter(parameter.key); break;
  }
  // With no remote or local text, TESTER_GUI_ON reads as "FALSE" and is off, while
  // VEXTA_SHOW_IDFA_POPUP reads as "TRUE" and is on.
  return value.empty() ? std::string(parameter.whenAbsent) : value;
}

bool VEXTA::IsOn(const SdkParameter& parameter) { return IsSwitchOn(parameter.rule, Read(parameter)); }

bool VEXTA::HasConversionData() {
  const VEXTA* facade = Live();
  return facade && facade->appsFlyer_ && facade->appsFlyer_->HasConversionData;
}

std::optional<VEXTA::ConversionDataMap> VEXTA::ConversionData() {
  if (!HasConversionData()) return std::nullopt;
  // HasConversionData has just established that the facade and its attribution provider exist, so
  // neither is tested again.
  return Live()->appsFlyer_->ConversionData;
}

// ---- engine callbacks -------------------------------------------------------------------------

void VEXTA::OnApplicationPause(bool paused) {
  // Only a change from paused to running raises the event; a report of running while already
  // running does not.
  if (isPaused_ && !paused) TheEvents().backFromBackground.Invoke();
  isPaused_ = paused;
}

// From here on Live and Instance return null and StartVEXTA refuses, until Reset.
void VEXTA::OnDestroy() { State().wasDestroyed = true; }

// Clears wasDestroyed along with the rest of the static state, so a facade can be started again,
// and drops the game's event subscribers. It does not destroy a facade object that still exists.
void VEXTA::Reset() {
  State() = StaticState{};
  TheEvents().Clear();
  WhitelistMechanism::instance = nullptr;
}

// ---- events -----------------------------------------------------------------------------------

engine::Event<>& VEXTA::VideoSuccessEvent() { return TheEvents().videoSuccess; }
// Like its neighbours, it refers to static events, so the game can subscribe before the facade
// exists and stays subscribed after it is destroyed.
engine::Event<>& VEXTA::VideoFailEvent() { return TheEvents().videoFail; }
engine::Event<>& VEXTA::VideoCancelEvent() { return TheEvents().videoCancel; }
engine::Event<>& VEXTA::VideoDisplayEvent() { return TheEvents().videoDisplay; }
engine::Event<>& VEXTA::VideoClickEvent() { return TheEvents().videoClick; }
engine::Event<>& VEXTA::InterstitialCloseEvent() { return TheEvents().interstitialClose; }
engine::Event<>& VEXTA::InterstitialDisplayEvent() { return TheEvents().interstitialDisplay; }
engine::Event<>& VEXTA::InterstitialClickEvent() { return TheEvents().interstitialClick; }
engine::Event<>& VEXTA::InterstitialFailEvent() { return TheEvents().interstitialFail; }
engine::Event<>& VEXTA::InitializationStartEvent() { return TheEvents().initializationStart; }
// Handlers get a reference to the provider's own map, so one that needs the data later should copy
// it.
engine::Event<const VEXTA::ConversionDataMap&>& VEXTA::ReceivedConversionData() {
  return TheEvents().receivedConversionData;
}
engine::Event<>& VEXTA::BannerDisplayEvent() { return TheEvents().bannerDisplay; }
engine::Event<>& VEXTA::BackFromBackgroundEvent() { return TheEvents().backFromBackground; }
engine::Event<>& VEXTA::FbInitComplete() { return TheEvents().fbInitComplete; }
engine::Event<>& VEXTA::LoginInGCSuccessfullEvent() { return TheEvents().loginInGCSuccessfull; }
engine::Event<>& VEXTA::LoginInGCFailEvent() { return TheEvents().loginInGCFail; }
engine::Event<>& VEXTA::LoggedOutGC() { return TheEvents().loggedOutGC; }

}  // namespace Vexta
