#pragma once

#include <memory>
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "platform/vendors/ironsource/iron_source_sdk.h"
#include "sdk/mediation/i_ads_provider.h"

namespace Vexta {

class AdImpressionTracker;

// The SDK's mediation provider over the IronSource mediation SDK and its ad-quality module: it
// loads and shows interstitials, rewarded videos (which the mediation SDK loads by itself) and
// a bottom banner, guards loads against repetition, retries failed loads with a growing pause
// (at most two minutes), reports results as the events of IAdsProvider and forwards each paid
// impression to revenue tracking, Firebase and AppsFlyer. A component on the SDK's child object
// "IronSourceProvider", created once by ads initialization; usable once the mediation SDK has
// reported its initialization complete. Main thread: the mediation SDK's impression data, which
// comes on a thread of its own, is handed to the main thread first.
//
// Every show that shows nothing (before initialization, while an interstitial runs, on a
// capped placement, with nothing ready) is answered with the failure event at the end of its
// frame, so a caller that paused the game always hears back.
//
// Stages. Interstitial: idle -> loading (`whileCachingInterstitial`, guarded for 5 s) -> ready
// -> showing (`isAdShow`) -> closed or failed -> loading again. Rewarded: available or not ->
// showing (`isVideoShowed`) -> closed (the result 1 s later) or failed. Banner: not loaded ->
// loading (`isBannerCaching`) -> loaded (`isBannerCached`), visible or hidden; a failure
// destroys it and, while one is wanted (`bannerShowed`), loads again after a growing pause.
class IronSourceProvider : public engine::Behaviour, public IAdsProvider {
 public:
  static constexpr const char* TypeName = "IronSourceProvider";
  static constexpr const char* UsercentricsTemplateId = "1sjowD144";
  static constexpr const char* CustomSegmentNamePrefix = "ironsource_custom_segment_name_";
  static constexpr const char* CustomSegmentValuePrefix = "ironsource_custom_segment_value_";
  static constexpr float ResetAdsCacheTime = 5.0f;
  static constexpr const char* AdMediationName = "IronSource";
  static constexpr const char* ShowedVideoKey = "vexta_showed_video";
  static constexpr const char* CanceledVideoKey = "vexta_canceled_video";
  static constexpr const char* AdSourceKey = "VEXTA_ad_source";
  // The longest pause before a failed interstitial or banner load is tried again.
  static constexpr float MaxRetrySeconds = 120.0f;
  // A rewarded video's result waits this long after the close for a late reward.
  static constexpr float RewardedResultDelaySeconds = 1.0f;
  static constexpr float BannerLoadBeforeInitializationRetrySeconds = 1.0f;

  static constexpr const char* AdvertisingIdWarning = "Advertising identifier consent not granted!";
  static constexpr const char* NothingToShowLog = "IronSourceProvider :: ShowAdWithLocation :: nothing to show for ";
  static constexpr const char* BadRevenueWarning = "IronSourceProvider :: an impression whose revenue is not a finite, non-negative number is not forwarded";
  static constexpr const char* SegmentNameClashWarning = "IronSourceProvider :: the segment name is used twice; the later value holds :: ";

  // ---- IAdsProvider ------------------------------------------------------------------------
  engine::Event<>& AdFailEvent() override { return adFail_; }
  engine::Event<>& EndOfAdEvent() override { return endOfAd_; }
  engine::Event<>& InterstitialCachedSuccessfulEvent() override { return interstitialCached_; }
  engine::Event<>& InterstitialCachedFailEvent() override { return interstitialCacheFailed_; }
  engine::Event<const std::string&>& InterstitialDisplayEvent() override { return interstitialDisplay_; }
  engine::Event<>& InterstitialClickedEvent() override { return interstitialClicked_; }
  engine::Event<>& GetInterstitialRequestEvent() override { return interstitialRequest_; }
  engine::Event<>& VideoCachedSuccessfulEvent() override { return videoCached_; }
  engine::Event<>& VideoCachedFailEvent() override { return videoCacheFailed_; }
  engine::Event<const std::string&>& VideoDisplayEvent() override { return videoDisplay_; }
  engine::Event<>& VideoSuccessEvent() override { return videoSuccess_; }
  engine::Event<const std::string&>& VideoFailEvent() override { return videoFail_; }
  engine::Event<>& VideoCanceledEvent() override { return videoCanceled_; }
  // Part of the interface; the mediation SDK reports no rewarded clicks, so it is never raised.
  engine::Event<>& VideoClickEvent() override { return videoClick_; }
  engine::Event<>& GetVideoRequestEvent() override { return videoRequest_; }
  engine::Event<>& BannerShowEvent() override { return bannerShow_; }
  engine::Event<>& BannerHideEvent() override { return bannerHide_; }
  engine::Event<>& BannerIsNotShownEvent() override { return bannerNotShown_; }
  engine::Event<const std::string&>& ClickOnBannerEvent() override { return bannerClick_; }

  // Once: the ad-quality module, revenue tracking, the user segment, the listener, the consent
  // hand-over, the user id and the mediation SDK's init. Later calls do nothing.
  void Initialize(bool autoInterstitialCaching) override;
  // Before Initialize the consent waits for it; after it the consent is handed over at once
  // (SdkConsentHandler, the ad-quality module, the mediation SDK and its "do_not_sell").
  void SetConsent(bool hasConsent) override;
  // Loads an interstitial when the mediation SDK has none ready.
  void StartCachingInterstitial() override;
  // False before initialization and on a capped placement; with nothing ready a load starts.
  bool IsInterstitialReady(const std::string& placement) override;
  // Shows the ready interstitial; otherwise (see the class comment) AdFailEvent, and a load
  // when the placement is capped or nothing is ready.
  void ShowAdWithLocation(const std::string& placement) override;
  // False before initialization or on a capped placement.
  bool IsVideoAvailable(const std::string& placement) override;
  bool IsVideoShowed() override { return isVideoShowed_; }
  // Shows an available rewarded video; otherwise VideoFailEvent at the end of the frame.
  void ShowVideo(const std::string& placement) override;
  // Displays the loaded banner or loads one; a show within 5 s of a running load's start is
  // ignored.
  void ShowBanner() override;
  // While a load runs the banner is no longer wanted; a loaded banner is hidden.
  void HideBanner() override;

  // ---- raising the rewarded events ---------------------------------------------------------
  virtual void OnGetVideoRequestEvent() { videoRequest_.Invoke(); }
  virtual void OnVideoCachedSuccessfulEvent() { videoCached_.Invoke(); }
  virtual void OnVideoCachedFailEvent() { videoCacheFailed_.Invoke(); }
  virtual void OnVideoClickEvent() { videoClick_.Invoke(); }
  virtual void OnVideoDisplayEvent() { videoDisplay_.Invoke(lastRewardedPlacement_); }

  // The pause before the next try after `attempt` failed loads in a row: 2^(attempt / 2)
  // seconds (1.41, 2, 2.83 ...), at most MaxRetrySeconds.
  static float RetrySeconds(int attempt);

  void OnApplicationPause(bool paused) override;

  // ---- state (tests and the tester overlay) ------------------------------------------------
  bool consent() const { return consent_; }
  bool ironSourceInitialized() const { return ironSourceInitialized_; }
  bool interstitialCaching() const { return interstitialCaching_; }
  bool isAdShow() const { return isAdShow_; }
  bool whileCachingInterstitial() const { return whileCachingInterstitial_; }
  int retryInterstitialAttempt() const { return retryInterstitialAttempt_; }
  bool wasRewarded() const { return wasRewarded_; }
  bool isBannerVisible() const { return isBannerVisible_; }
  bool isBannerCached() const { return isBannerCached_; }
  bool isBannerCaching() const { return isBannerCaching_; }
  bool bannerShowed() const { return bannerShowed_; }
  const std::string& lastInterstitialPlacement() const { return lastInterstitialPlacement_; }
  const std::string& lastRewardedPlacement() const { return lastRewardedPlacement_; }
  AdImpressionTracker* impressionTracker() const { return impressionTracker_.get(); }

 private:
  class Listener;
  friend class Listener;

  void HandOverConsent(bool value);
  void SetSegment();
  void LoadInterstitial();
  void LoadBanner();
  void Hide();
  void ForwardImpression(const platform::vendors::IronSourceImpressionData& impression);

  // The mediation SDK's events.
  void OnInitializationCompleted();
  void OnSegmentReceived(const std::string& segment);
  void OnRewardedVideoAdOpened();
  void OnRewardedVideoAdRewarded(const platform::vendors::IronSourcePlacement& placement);
  void OnRewardedVideoAdClosed();
  void OnRewardedVideoAvailabilityChanged(bool available);
  void OnRewardedVideoAdShowFailed(const platform::vendors::IronSourceError& error);
  void OnInterstitialAdReady();
  void OnInterstitialAdClosed();
  void OnInterstitialAdOpened();
  void OnInterstitialAdClicked();
  void OnInterstitialAdShowFailed(const platform::vendors::IronSourceError& error);
  void OnInterstitialAdLoadFailed(const platform::vendors::IronSourceError& error);
  void OnBannerAdLoaded();
  void OnBannerAdLoadFailed(const platform::vendors::IronSourceError& error);
  void OnBannerAdClicked();

  engine::Coroutine LoadInterstitialAtEndOfFrame();
  engine::Coroutine LoadInterstitialAfter(float seconds);
  engine::Coroutine RewardedResultAfterClose();
  engine::Coroutine VideoFailAtEndOfFrame();
  engine::Coroutine AdFailAtEndOfFrame();
  engine::Coroutine BannerHiddenAtEndOfFrame();
  engine::Coroutine LoadBannerAfter(float seconds);

  static platform::vendors::IronSourceSdk& Sdk() { return platform::vendors::IronSourceSdk::Current(); }

  bool initializeCalled_ = false;          // Initialize ran; from then on consents are handed over at once
  bool wasRewarded_ = false;               // set by the reward event, cleared by each show
  bool isVideoShowed_ = false;             // set by ShowVideo, cleared by the close or the failure
  bool isBannerVisible_ = false;           // set when the banner is displayed, cleared when hidden or lost
  bool isBannerCached_ = false;            // set by a loaded banner, cleared by a new load or a failure
  bool bannerShowed_ = false;              // set by ShowBanner, cleared by HideBanner during a load
  bool isBannerCaching_ = false;           // set when a banner load starts, cleared by its answer or after 5 s
  bool bannerLoadWaiting_ = false;         // a retried banner load is waiting for its time
  bool interstitialCaching_ = false;       // automatic interstitial loading, from Initialize
  bool consent_ = false;                   // the ads consent from SetConsent
  bool isAdShow_ = false;                  // set by a show, cleared by its close or failure
  bool whileCachingInterstitial_ = false;  // set when a load starts, cleared by its answer or after 5 s
  float lastInterstitialCacheTime_ = 0;    // real time of the last interstitial load
  float lastBannerCacheTime_ = 0;          // real time of the last banner load
  std::string lastInterstitialPlacement_;
  std::string lastRewardedPlacement_;
  engine::Ref<AdImpressionTracker> impressionTracker_;
  int retryInterstitialAttempt_ = 0;       // failed interstitial loads in a row; 0 once one is ready
  int retryBannerAttempt_ = 0;             // failed banner loads in a row; 0 once one is loaded
  bool ironSourceInitialized_ = false;     // set by the mediation SDK's initialization-complete event
  std::shared_ptr<Listener> listener_;     // what the mediation SDK holds weakly

  engine::Event<> adFail_, endOfAd_, interstitialCached_, interstitialCacheFailed_, interstitialClicked_,
      interstitialRequest_, videoCached_, videoCacheFailed_, videoSuccess_, videoCanceled_, videoClick_,
      videoRequest_, bannerShow_, bannerHide_, bannerNotShown_;
  engine::Event<const std::string&> interstitialDisplay_, videoDisplay_, videoFail_, bannerClick_;
};

}  // namespace Vexta
