/*
 * Runs interstitials, rewarded videos and a banner on top of the mediation SDK and turns its
 * callbacks into the provider's events. Initialize sets up segment, listener and consent before
 * starting the SDK, and loads wait until OnInitializationCompleted sets ironSourceInitialized_.
 * From then on each ad format keeps its own flags: requests set them, the callbacks arriving
 * through Listener clear them, and failed interstitial and banner loads are tried again after a
 * growing delay. Failures found inside a show call are reported at the end of the frame, so the
 * caller's code finishes before its event handlers run. Impression revenue takes a separate path
 * to the analytics services.
 */
#include "sdk/mediation/iron_source_provider.h"

#include <cmath>

#include "engine/core/system_info.h"
#include "engine/core/time.h"
#include "framework/advertising_id/i_advertising_id_service.h"
#include "framework/core/core.h"
#include "framework/firebase/i_firebase_service.h"
#include "framework/logging/log.h"
#include "framework/utility/thread_utility.h"
#include "platform/storage/key_value_store.h"
#include "platform/vendors/appsflyer/apps_flyer_sdk.h"
#include "sdk/facade/sdk_consent_handler.h"
#include "sdk/facade/vexta.h"
#include "sdk/mediation/iron_source_ad_quality.h"
#include "sdk/revenue/ad_impression_tracker.h"

namespace Vexta {

using Tessarin::Log;
using namespace platform::vendors;

namespace {

constexpr const char* kImpressionEvent = "ad_impression";
constexpr const char* kImpressionPlatform = "ironSource";
constexpr const char* kCurrency = "USD";

float Now() { return engine::Time::realtimeSinceStartup(); }

// Only logs: callers go on with their work whatever the consent status is, and a missing service
// gives no warning.
void WarnWithoutAdvertisingIdConsent() {
  const auto advertisingId = Core::GetService<Tessarin::AdvertisingId::IAdvertisingIdService>();
  if (advertisingId && advertisingId->GetCachedConsentStatus() != Tessarin::Consent::ConsentStatus::Granted) {
    Log::Warning(IronSourceProvider::AdvertisingIdWarning);
  }
}

// A key not stored yet counts as 0, so the first change of 1 stores 1. A negative change takes
// back an earlier count.
void AddToStoredCount(const char* key, int change) {
  platform::KeyValueStore& store = platform::KeyValueStore::Default();
  store.SetInt(key, store.GetInt(key, 0) + change);
}

}  // namespace

// What the mediation SDK calls: on the main thread it goes to the provider while that lives;
// the impression data, which comes on the SDK's own thread, is first handed to the main thread.
class IronSourceProvider::Listener final : public IronSourceListener,
                                           public std::enable_shared_from_this<IronSourceProvider::Listener> {
 public:
  explicit Listener(IronSourceProvider* provider) : provider_(provider) {}

  void onImpressionDataReady(const IronSourceImpressionData& impression) override {
    // The impression is copied into the task because the reference may be gone by the time the
    // main thread runs it. The weak pointer lets the listener die meanwhile, in which case the
    // task does nothing. It needs the listener to be owned by a shared_ptr, as Initialize creates
    // it. provider_ is looked at only inside the task, which keeps that read on the main thread.
    Tessarin::Utility::ThreadUtility::ExecuteOnMainThread([self = weak_from_this(), impression] {
      const auto listener = self.lock();
      if (IronSourceProvider* provider = listener ? listener->provider_.get() : nullptr) {
        provider->ForwardImpression(impression);
      }
    });
  }

  void onSdkInitializationCompleted() override { Tell(&IronSourceProvider::OnInitializationCompleted); }
  void onSegmentReceived(const std::string& segment) override { Tell(&IronSourceProvider::OnSegmentReceived, segment); }
  void onRewardedVideoAdOpened() override { Tell(&IronSourceProvider::OnRewardedVideoAdOpened); }
  void onRewardedVideoAdRewarded(const IronSourcePlacement& placement) override {
    Tell(&IronSourceProvider::OnRewardedVideoAdRewarded, placement);
  }
  void onRewardedVideoAdClosed() override { Tell(&IronSourceProvider::OnRewardedVideoAdClosed); }
  void onRewardedVideoAvailabilityChanged(bool available) override {
    Tell(&IronSourceProvider::OnRewardedVideoAvailabilityChanged, available);
  }
  void onRewardedVideoAdStarted() override { Log::Info("IronSourceProvider :: VideoStartEvent"); }
  void onRewardedVideoAdEnded() override { Log::Info("IronSourceProvider :: VideoEndEvent"); }
  void onRewardedVideoAdShowFailed(const IronSourceError& error) override {
    Tell(&IronSourceProvider::OnRewardedVideoAdShowFailed, error);
  }
  void onInterstitialAdReady() override { Tell(&IronSourceProvider::OnInterstitialAdReady); }
  void onInterstitialAdClosed() override { Tell(&IronSourceProvider::OnInterstitialAdClosed); }
  void onInterstitialAdOpened() override { Tell(&IronSourceProvider::OnInterstitialAdOpened); }
  void onInterstitialAdClicked() override { Tell(&IronSourceProvider::OnInterstitialAdClicked); }
  void onInterstitialAdShowFailed(const IronSourceError& error) override {
    Tell(&IronSourceProvider::OnInterstitialAdShowFailed, error);
  }
  void onInterstitialAdLoadFailed(const IronSourceError& error) override {
    Tell(&IronSourceProvider::OnInterstitialAdLoadFailed, error);
  }
  void onInterstitialAdShowSucceeded() override { Log::Info("IronSourceProvider :: OnInterstitialAdShowSucceeded"); }
  void onBannerAdLoaded() override { Tell(&IronSourceProvider::OnBannerAdLoaded); }
  void onBannerAdLoadFailed(const IronSourceError& error) override {
    Tell(&IronSourceProvider::OnBannerAdLoadFailed, error);
  }
  void onBannerAdClicked() override { Tell(&IronSourceProvider::OnBannerAdClicked); }
  // The banner's full-screen landing page and leaving the app change nothing here.
  void onBannerAdScreenPresented() override {}
  void onBannerAdScreenDismissed() override {}
  void onBannerAdLeftApplication() override {}

 private:
  // Calls the given provider method at once on the current thread, so it suits only callbacks that
  // already come on the main thread. When the provider is gone the callback is dropped.
  template <class... Parameters, class... Arguments>
  void Tell(void (IronSourceProvider::*handler)(Parameters...), const Arguments&... arguments) {
    if (IronSourceProvider* provider = provider_.get()) (provider->*handler)(arguments...);
  }

  engine::Ref<IronSourceProvider> provider_;  // read on the main thread only
};

// ---- start -----------------------------------------------------------------------------------

void IronSourceProvider::Initialize(bool autoInterstitialCaching) {
  // Later calls return here, so their autoInterstitialCaching value is ignored and neither the
  // tracker nor the listener is created twice. The flag is set before the rest runs, and from then
  // on SetConsent hands consent over directly.
  if (std::exchange(initializeCalled_, true)) return;
  Log::Info("START Init IronSource");
  interstitialCaching_ = autoInterstitialCaching;
  const std::string appKey = VEXTA::GetLocalParameter(SdkParameters::IronSourceId.key);
  IronSourceAdQuality::Start(appKey);

  impressionTracker_ = engine::GameObject::Create(AdImpressionTracker::ObjectName, transform())
                           ->AddComponent<AdImpressionTracker>();
  impressionTracker_->Initialize();

  // The segment, the listener, the consent, the user id and the metadata are all given to the SDK
  // before init, so that it starts with them. Keep new settings of this kind above the init call.
  SetSegment();
  IronSourceSdk& sdk = Sdk();
  sdk.setClientSideCallbacks(true);
  listener_ = std::make_shared<Listener>(this);
  sdk.setListener(listener_);
  isBannerVisible_ = false;
  bannerShowed_ = false;
  isBannerCaching_ = false;
  HandOverConsent(consent_);
  sdk.setUserId(AppsFlyerSdk::Current().getAppsFlyerId());
  if (VEXTA::IsOn(SdkParameters::IsTestSuiteOn)) sdk.setMetaData("is_test_suite", "enable");
  sdk.shouldTrackNetworkState(true);
  sdk.init(appKey);
  Log::Info("END Init IronSource");
}

void IronSourceProvider::SetConsent(bool hasConsent) {
  consent_ = hasConsent;
  if (initializeCalled_) HandOverConsent(hasConsent);
}

// Brings all consent receivers to the same value: the further networks, the ad-quality module and
// the mediation SDK. "do_not_sell" is the inverse of consent, so a consent of true sends "false"
// and a consent of false sends "true".
void IronSourceProvider::HandOverConsent(bool value) {
  SdkConsentHandler::SetConsent();
  consent_ = value;
  IronSourceAdQuality::SetUserConsent(value);
  Sdk().setConsent(value);
  Sdk().setMetaData("do_not_sell", value ? "false" : "true");
}

void IronSourceProvider::SetSegment() {
  IronSourceSegment segment;
  const auto add = [&segment](const std::string& name, const std::string& value) {
    // insert_or_assign returns false in second when the name was already there. The new value has
    // then replaced the old one, so the last one added wins and the clash is only logged. For
    // example, a custom segment named "RAMMemory" ends up with the device's memory size, because
    // that is added after the custom ones.
    if (!segment.customs.insert_or_assign(name, value).second) Log::Warning(SegmentNameClashWarning + name);
  };
  for (int n = 1; n <= 3; ++n) {
    const std::string name = VEXTA::GetParameter(CustomSegmentNamePrefix + std::to_string(n));
    const std::string value = VEXTA::GetParameter(CustomSegmentValuePrefix + std::to_string(n));
    // A pair counts only when both its name and its value are set; an incomplete pair is skipped
    // without a log, and the later numbers are still read.
    if (!name.empty() && !value.empty()) add(name, value);
  }
  add("RAMMemory", std::to_string(engine::SystemInfo::systemMemorySize()));
  platform::KeyValueStore& store = platform::KeyValueStore::Default();
  if (store.HasKey(AdSourceKey)) {
    std::string source = store.GetString(AdSourceKey);
    // Strips separators from the stored source, so "my_ad-source 1" is sent as "myadsource1".
    std::erase_if(source, [](char c) { return c == '-' || c == '_' || c == ' '; });
    add("AdSource", source);
  }
  Sdk().setSegment(segment);
}

// Opens the gate that the load and show methods check. The first automatic interstitial load is
// put off to the end of the frame, outside the SDK's own callback.
void IronSourceProvider::OnInitializationCompleted() {
  ironSourceInitialized_ = true;
  if (interstitialCaching_) StartCoroutine(LoadInterstitialAtEndOfFrame());
  Log::Info("IronSourceProvider :: CompleteIronSourceInitialization");
}

void IronSourceProvider::OnSegmentReceived(const std::string& segment) {
  Log::InfoFormat("IronSourceProvider :: onSegmentReceivedEvent :: {0}", segment);
}

void IronSourceProvider::OnApplicationPause(bool paused) { Sdk().onApplicationPause(paused); }

// The delay doubles every two attempts until it reaches MaxRetrySeconds. Before that cap, attempt
// 1 gives about 1.41 seconds, attempt 2 gives 2, attempt 3 about 2.83 and attempt 4 gives 4.
float IronSourceProvider::RetrySeconds(int attempt) {
  return std::min(std::pow(2.0f, static_cast<float>(attempt) * 0.5f), MaxRetrySeconds);
}

// ---- interstitials -----------------------------------------------------------------------------

void IronSourceProvider::LoadInterstitial() {
  WarnWithoutAdvertisingIdConsent();
  if (!ironSourceInitialized_) return;
  // One load runs at a time. If neither a ready nor a failed callback has come within
  // ResetAdsCacheTime, the load is taken as lost and a new one may start; otherwise a missing
  // callback would block loading for good. The clock is real time, so a paused or slowed game does
  // not stretch the wait.
  if (whileCachingInterstitial_) {
    if (Now() - lastInterstitialCacheTime_ < ResetAdsCacheTime) return;
    whileCachingInterstitial_ = false;
  }
  Log::Info("IronSourceProvider :: LoadInterstitial");
  interstitialRequest_.Invoke();
  whileCachingInterstitial_ = true;
  lastInterstitialCacheTime_ = Now();
  Sdk().loadInterstitial();
}

void IronSourceProvider::StartCachingInterstitial() {
  WarnWithoutAdvertisingIdConsent();
  if (!Sdk().isInterstitialReady()) LoadInterstitial();
}

// More than a query: when no ad is loaded it also starts a load, so asking repeatedly keeps one on
// the way. An ad that is loaded but whose placement is capped gives false without a load, since
// the ad can still serve another placement.
bool IronSourceProvider::IsInterstitialReady(const std::string& placement) {
  WarnWithoutAdvertisingIdConsent();
  if (!ironSourceInitialized_) return false;
  const bool ready = Sdk().isInterstitialReady();
  if (ready && !Sdk().isInterstitialPlacementCapped(placement)) return true;
  if (!ready) LoadInterstitial();
  return false;
}

void IronSourceProvider::ShowAdWithLocation(const std::string& placement) {
  WarnWithoutAdvertisingIdConsent();
  // A second show while one is open also ends in the fail event, but isAdShow_ stays set, so the
  // ad already open can still report its own end.
  if (!ironSourceInitialized_ || isAdShow_) {
    Log::Info(NothingToShowLog + placement);
    StartCoroutine(AdFailAtEndOfFrame());
    return;
  }
  if (Sdk().isInterstitialPlacementCapped(placement) || !Sdk().isInterstitialReady()) {
    Log::Info(NothingToShowLog + placement);
    LoadInterstitial();
    StartCoroutine(AdFailAtEndOfFrame());
    return;
  }
  // Kept because the SDK's opened callback carries no placement; OnInterstitialAdOpened sends this
  // one with the display event.
  lastInterstitialPlacement_ = placement;
  isAdShow_ = true;
  Sdk().showInterstitial(placement);
}

void IronSourceProvider::OnInterstitialAdReady() {
  // A successful load ends the run of failures, so the next failure waits the shortest delay
  // again.
  retryInterstitialAttempt_ = 0;
  whileCachingInterstitial_ = false;
  interstitialCached_.Invoke();
}

void IronSourceProvider::OnInterstitialAdLoadFailed(const IronSourceError&) {
  whileCachingInterstitial_ = false;
  interstitialCacheFailed_.Invoke();
  // Counted before the delay is computed, so the first failure waits for attempt 1, not attempt 0.
  // The retry goes through LoadInterstitial, which does nothing if another load is already under
  // way by then.
  ++retryInterstitialAttempt_;
  StartCoroutine(LoadInterstitialAfter(RetrySeconds(retryInterstitialAttempt_)));
}

void IronSourceProvider::OnInterstitialAdOpened() { interstitialDisplay_.Invoke(lastInterstitialPlacement_); }

void IronSourceProvider::OnInterstitialAdClicked() {
  Log::Info("IronSourceProvider :: OnInterstitialAdClicked");
  interstitialClicked_.Invoke();
}

void IronSourceProvider::OnInterstitialAdClosed() {
  Log::Info("IronSourceProvider :: OnInterstitialAdClosed");
  // Closing and show failure both clear isAdShow_, and whichever comes first reports the result. A
  // repeated or late callback finds it false and stops, so one show gives at most one of the two
  // events from these handlers. The next ad is requested only after the listeners have heard the
  // result.
  if (!std::exchange(isAdShow_, false)) return;
  endOfAd_.Invoke();
  LoadInterstitial();
}

void IronSourceProvider::OnInterstitialAdShowFailed(const IronSourceError&) {
  if (!std::exchange(isAdShow_, false)) return;
  adFail_.Invoke();
  LoadInterstitial();
}

engine::Coroutine IronSourceProvider::LoadInterstitialAtEndOfFrame() {
  co_await engine::WaitForEndOfFrame();
  LoadInterstitial();
}

engine::Coroutine IronSourceProvider::LoadInterstitialAfter(float seconds) {
  co_await engine::WaitForSecondsRealtime(seconds);
  LoadInterstitial();
}

engine::Coroutine IronSourceProvider::AdFailAtEndOfFrame() {
  co_await engine::WaitForEndOfFrame();
  adFail_.Invoke();
}

// ---- rewarded videos ---------------------------------------------------------------------------

bool IronSourceProvider::IsVideoAvailable(const std::string& placement) {
  WarnWithoutAdvertisingIdConsent();
  if (!ironSourceInitialized_) return false;
  return Sdk().isRewardedVideoAvailable() && !Sdk().isRewardedVideoPlacementCapped(placement);
}

void IronSourceProvider::ShowVideo(const std::string& placement) {
  WarnWithoutAdvertisingIdConsent();
  if (!ironSourceInitialized_) {
    // VideoFailAtEndOfFrame reads the placement when it fires, not when it is started, so it has
    // to be stored before the coroutine begins.
    lastRewardedPlacement_ = placement;
    Log::Info("IronSourceProvider :: showRewardedVideo FAIL");
    StartCoroutine(VideoFailAtEndOfFrame());
    return;
  }
  Log::Info("IronSourceProvider :: ShowVideoForCoin :: " + placement);
  lastRewardedPlacement_ = placement;
  if (!IsVideoAvailable(placement)) {
    Log::Info("IronSourceProvider :: showRewardedVideo FAIL");
    StartCoroutine(VideoFailAtEndOfFrame());
    return;
  }
  isVideoShowed_ = true;
  OnGetVideoRequestEvent();
  // Cleared before each show so that a reward from an earlier video cannot count for this one.
  wasRewarded_ = false;
  // Counted before the result is known; OnRewardedVideoAdShowFailed takes it back. With 5 stored,
  // a show makes it 6 and a failed show returns it to 5.
  AddToStoredCount(ShowedVideoKey, 1);
  Sdk().showRewardedVideo(placement);
  Log::Info("IronSourceProvider :: showRewardedVideo OK");
}

void IronSourceProvider::OnRewardedVideoAdOpened() {
  Log::Info("IronSourceProvider :: RewardedVideoAdOpenedEvent");
  OnVideoDisplayEvent();
}

// Only notes the reward. The success event waits for the close, so a player who has earned it but
// still has the video open triggers nothing yet.
void IronSourceProvider::OnRewardedVideoAdRewarded(const IronSourcePlacement& placement) {
  Log::Info("IronSourceProvider :: RewardedVideoAdRewardedEvent :: " + placement.rewardName);
  wasRewarded_ = true;
}

void IronSourceProvider::OnRewardedVideoAdClosed() {
  Log::Info("IronSourceProvider :: RewardedVideoAdClosedEvent");
  isVideoShowed_ = false;
  StartCoroutine(RewardedResultAfterClose());
}

void IronSourceProvider::OnRewardedVideoAvailabilityChanged(bool available) {
  Log::Info(std::string("IronSourceProvider :: VideoAvailabilityChangedEvent :: ") + (available ? "True" : "False"));
  if (available) {
    OnVideoCachedSuccessfulEvent();
  } else {
    OnVideoCachedFailEvent();
  }
}

void IronSourceProvider::OnRewardedVideoAdShowFailed(const IronSourceError&) {
  Log::Info("IronSourceProvider :: VideoFailEvent");
  isVideoShowed_ = false;
  StartCoroutine(VideoFailAtEndOfFrame());
  AddToStoredCount(ShowedVideoKey, -1);
}

// Decides between success and cancel once the delay has passed, by reading wasRewarded_ then and
// not at the close. A reward callback arriving within the delay therefore still counts as success.
// Only the cancel branch adds to the stored count of cancelled videos.
engine::Coroutine IronSourceProvider::RewardedResultAfterClose() {
  // The reward may come just after the close.
  co_await engine::WaitForSecondsRealtime(RewardedResultDelaySeconds);
  if (wasRewarded_) {
    videoSuccess_.Invoke();
  } else {
    AddToStoredCount(CanceledVideoKey, 1);
    videoCanceled_.Invoke();
  }
}

engine::Coroutine IronSourceProvider::VideoFailAtEndOfFrame() {
  co_await engine::WaitForEndOfFrame();
  videoFail_.Invoke(lastRewardedPlacement_);
}

// ---- banner ------------------------------------------------------------------------------------

void IronSourceProvider::ShowBanner() {
  WarnWithoutAdvertisingIdConsent();
  if (isBannerCaching_) {
    if (Now() - lastBannerCacheTime_ < ResetAdsCacheTime) return;
    isBannerCaching_ = false;
  }
  // Remembers that a banner is wanted. OnBannerAdLoaded reads it to choose between showing and
  // hiding, and OnBannerAdLoadFailed to decide whether to try again.
  bannerShowed_ = true;
  if (!isBannerCached_) {
    LoadBanner();
    return;
  }
  // The show event fires only on the change from hidden to visible, while displayBanner is called
  // each time.
  if (!std::exchange(isBannerVisible_, true)) bannerShow_.Invoke();
  Sdk().displayBanner();
}

// Before the SDK is ready this asks again after a fixed pause, through LoadBannerAfter, until
// initialization has completed. The bannerLoadWaiting_ check keeps repeated ShowBanner calls from
// stacking up several waits.
void IronSourceProvider::LoadBanner() {
  if (!ironSourceInitialized_) {
    if (!isBannerCached_ && !isBannerCaching_ && !bannerLoadWaiting_) {
      StartCoroutine(LoadBannerAfter(BannerLoadBeforeInitializationRetrySeconds));
    }
    return;
  }
  isBannerCaching_ = true;
  isBannerCached_ = false;
  lastBannerCacheTime_ = Now();
  Sdk().loadBanner(IronSourceBannerSize::Smart, IronSourceBannerPosition::Bottom);
}

void IronSourceProvider::OnBannerAdLoaded() {
  isBannerCached_ = true;
  isBannerCaching_ = false;
  retryBannerAttempt_ = 0;
  // A HideBanner during loading cannot stop the load, so it clears bannerShowed_ and the finished
  // banner is hidden here. That path raises the hide event too, although no show event came before
  // it.
  if (bannerShowed_) {
    isBannerVisible_ = true;
    bannerShow_.Invoke();
  } else {
    isBannerVisible_ = false;
    Hide();
  }
}

void IronSourceProvider::Hide() {
  if (!ironSourceInitialized_) return;
  isBannerVisible_ = false;
  Sdk().hideBanner();
  // The hide event comes at the end of the frame, after the code that asked for the hide has
  // finished.
  StartCoroutine(BannerHiddenAtEndOfFrame());
}

// With a load running, only the wish to show is withdrawn and OnBannerAdLoaded does the hiding.
// With a banner loaded, it is hidden now but stays cached, so the next ShowBanner can display it
// without a new load. With neither, nothing happens.
void IronSourceProvider::HideBanner() {
  if (isBannerCaching_) {
    bannerShowed_ = false;
  } else if (isBannerCached_) {
    Hide();
  }
}

void IronSourceProvider::OnBannerAdLoadFailed(const IronSourceError&) {
  Sdk().destroyBanner();
  isBannerVisible_ = false;
  isBannerCached_ = false;
  isBannerCaching_ = false;
  bannerNotShown_.Invoke();
  // The attempt number grows only when a retry is really scheduled, because the conditions are
  // tested first. A retry already waiting is left to do the work.
  if (bannerShowed_ && !bannerLoadWaiting_) StartCoroutine(LoadBannerAfter(RetrySeconds(++retryBannerAttempt_)));
}

void IronSourceProvider::OnBannerAdClicked() { bannerClick_.Invoke(AdMediationName); }

engine::Coroutine IronSourceProvider::BannerHiddenAtEndOfFrame() {
  co_await engine::WaitForEndOfFrame();
  Log::Info("IronSourceProvider OnBannerHide");
  bannerHide_.Invoke();
}

engine::Coroutine IronSourceProvider::LoadBannerAfter(float seconds) {
  bannerLoadWaiting_ = true;
  co_await engine::WaitForSecondsRealtime(seconds);
  bannerLoadWaiting_ = false;
  // A show meanwhile may have loaded one already.
  if (!isBannerCached_ && !isBannerCaching_) LoadBanner();
}

// ---- impressions -------------------------------------------------------------------------------

void IronSourceProvider::ForwardImpression(const IronSourceImpressionData& impression) {
  // Revenue is optional, and without it nothing is sent anywhere. Zero is a valid amount and
  // passes. The isfinite test is needed beside the sign test because NaN compares false with "< 0"
  // and would otherwise get through.
  if (!impression.revenue) return;
  const double revenue = *impression.revenue;
  if (!std::isfinite(revenue) || revenue < 0) {
    Log::Warning(BadRevenueWarning);
    return;
  }
  // The parameter switches off only the impression tracker; Firebase and AppsFlyer below still
  // receive the impression.
  if (!VEXTA::IsOn(SdkParameters::DisableSendingImpressionDataIS) && impressionTracker_) {
    impressionTracker_->TrackImpression(impression.allData, AdMediationName, revenue);
  }
  if (const auto firebase = Core::GetService<Tessarin::Firebase::IFirebaseService>()) {
    firebase->LogEvent(kImpressionEvent, Tessarin::Firebase::AnalyticsParameters{{"ad_platform", std::string(kImpressionPlatform)},
                                                                              {"ad_source", impression.adNetwork},
                                                                              {"ad_format", impression.adUnit},
                                                                              {"ad_unit_name", impression.placement},
                                                                              {"currency", std::string(kCurrency)},
                                                                              {"value", revenue}});
  }
  AppsFlyerAdRevenue::Current().logAdRevenue({.monetizationNetwork = impression.adNetwork,
                                              .mediationNetwork = AdMediationName,
                                              .revenue = revenue,
                                              .currency = kCurrency,
                                              .additionalParameters = {{"ad_format", impression.adUnit},
                                                                       {"ad_unit_name", impression.instanceName}}});
}

}  // namespace Vexta
