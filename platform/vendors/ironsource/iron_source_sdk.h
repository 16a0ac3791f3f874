#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/vendors/vendor_locator.h"

namespace platform::vendors {

// The version of the mediation plugin the app is built with.
inline constexpr const char* kIronSourcePluginVersion = "1.0.0";

// An error the mediation SDK reports with a failed load or show.
struct IronSourceError {
  int code = 0;
  std::string description;

  // The network had no ad to give.
  static constexpr int NoFill = 509;
  // A load or show before the SDK's initialization completed.
  static constexpr int NotInitialized = 508;
  // A show with nothing loaded.
  static constexpr int NotReady = 520;
  // A show on a placement that has reached its cap.
  static constexpr int PlacementCapped = 524;

  bool operator==(const IronSourceError&) const = default;
};

// The reward of a rewarded placement.
struct IronSourcePlacement {
  std::string placementName;
  std::string rewardName;
  int rewardAmount = 0;
};

// The user segment the app reports: custom pairs the network may target.
struct IronSourceSegment {
  std::string segmentName;  // empty: the network names it
  std::map<std::string, std::string> customs;
};

// One paid ad impression as the network reports it: `allData` is the whole record (a JSON
// object) and the other fields are read from it.
struct IronSourceImpressionData {
  nlohmann::json allData = nlohmann::json::object();
  std::optional<double> revenue;  // USD; absent when the network reports none
  std::string adNetwork;
  std::string adUnit;  // "interstitial", "rewarded_video" or "banner"
  std::string instanceName;
  std::string placement;
};

// The sizes and positions of the banner.
enum class IronSourceBannerSize { Smart };
enum class IronSourceBannerPosition { Bottom };

// Where the mediation SDK reports what happens. Every call comes on the main thread, a frame
// or more after the SDK call it answers, except onImpressionDataReady, which comes on the
// SDK's own impression thread.
class IronSourceListener {
 public:
  virtual ~IronSourceListener() = default;

  // Once, when init has completed; loads and shows work from then on.
  virtual void onSdkInitializationCompleted() = 0;
  // On the SDK's impression thread.
  virtual void onImpressionDataReady(const IronSourceImpressionData& impression) = 0;
  // When the network has taken the segment: at the end of init, or after a later setSegment.
  virtual void onSegmentReceived(const std::string& segment) = 0;

  // The rewarded video is on screen (then Started, and the impression).
  virtual void onRewardedVideoAdOpened() = 0;
  // The user earned the reward; only with client-side callbacks on, before or after the close.
  virtual void onRewardedVideoAdRewarded(const IronSourcePlacement& placement) = 0;
  // The rewarded video left the screen; the SDK starts loading the next one.
  virtual void onRewardedVideoAdClosed() = 0;
  // Whether a rewarded video is ready, each time that changes (false while one shows).
  virtual void onRewardedVideoAvailabilityChanged(bool available) = 0;
  // The video began playing, right after the opening.
  virtual void onRewardedVideoAdStarted() = 0;
  // The video was watched to its end, just before the close.
  virtual void onRewardedVideoAdEnded() = 0;
  // A show was refused (not initialized, capped, nothing loaded, another ad up) or failed.
  virtual void onRewardedVideoAdShowFailed(const IronSourceError& error) = 0;

  // A load filled (or one was already loaded); the interstitial can be shown.
  virtual void onInterstitialAdReady() = 0;
  // The interstitial left the screen; the next one must be loaded again.
  virtual void onInterstitialAdClosed() = 0;
  // The interstitial is on screen (then the impression and ShowSucceeded).
  virtual void onInterstitialAdOpened() = 0;
  // The user tapped the interstitial while it was up.
  virtual void onInterstitialAdClicked() = 0;
  // A show was refused (not initialized, capped, nothing loaded, another ad up) or failed.
  virtual void onInterstitialAdShowFailed(const IronSourceError& error) = 0;
  // A load did not fill, or came before the initialization completed.
  virtual void onInterstitialAdLoadFailed(const IronSourceError& error) = 0;
  // Right after the opening, once the show is under way.
  virtual void onInterstitialAdShowSucceeded() = 0;

  // The banner loaded; it shows unless hidden since the load began.
  virtual void onBannerAdLoaded() = 0;
  // A banner load did not fill, or came before the initialization completed.
  virtual void onBannerAdLoadFailed(const IronSourceError& error) = 0;
  // The user tapped the visible banner; its landing page opens (ScreenPresented, later
  // ScreenDismissed, when the user comes back).
  virtual void onBannerAdClicked() = 0;
  virtual void onBannerAdScreenPresented() = 0;
  virtual void onBannerAdScreenDismissed() = 0;
  // The banner's tap took the user out of the app.
  virtual void onBannerAdLeftApplication() = 0;
};

// The ad-mediation SDK: it loads and shows interstitials, rewarded videos (loaded by itself
// once initialized) and a banner, and reports paid impressions. Nothing loads before `init`
// has completed. The listener is held weakly: one that is gone hears nothing. Called on the
// main thread.
class IronSourceSdk : public VendorLocator<IronSourceSdk> {
 public:
  virtual ~IronSourceSdk() = default;

  // Where the answers go (replacing the earlier listener); answers queued earlier go to it too.
  virtual void setListener(std::weak_ptr<IronSourceListener> listener) = 0;
  // The rewarded callback reaches the app only with client-side callbacks on.
  virtual void setClientSideCallbacks(bool enabled) = 0;
  // Starts the SDK; completion comes later (onSdkInitializationCompleted). An empty key is logged
  // as a warning and never completes; a second init is ignored.
  virtual void init(const std::string& appKey) = 0;
  // Settings for the network: the user, the consent to personalised ads, meta data (set before
  // init), network-state tracking and the user segment (answered by onSegmentReceived).
  virtual void setUserId(const std::string& userId) = 0;
  virtual void setConsent(bool consent) = 0;
  virtual void setMetaData(const std::string& key, const std::string& value) = 0;
  virtual void shouldTrackNetworkState(bool track) = 0;
  virtual void setSegment(const IronSourceSegment& segment) = 0;

  // Starts a load, answered by Ready or LoadFailed (NotInitialized before init completed); a load
  // already running answers for both.
  virtual void loadInterstitial() = 0;
  // Whether an interstitial is loaded (false before init completed).
  virtual bool isInterstitialReady() = 0;
  // Shows the loaded interstitial; a refusal comes as onInterstitialAdShowFailed and keeps it
  // loaded, a show that starts (or fails once started) uses it up.
  virtual void showInterstitial(const std::string& placement) = 0;
  // Whether a show on the placement would be refused as capped.
  virtual bool isInterstitialPlacementCapped(const std::string& placement) = 0;

  // Whether a rewarded video is loaded and none is showing (false before init completed).
  virtual bool isRewardedVideoAvailable() = 0;
  // Shows the loaded rewarded video; a refusal comes as onRewardedVideoAdShowFailed.
  virtual void showRewardedVideo(const std::string& placement) = 0;
  virtual bool isRewardedVideoPlacementCapped(const std::string& placement) = 0;

  // Loads the banner (LoadFailed with NotInitialized before init completed); it shows once loaded.
  virtual void loadBanner(IronSourceBannerSize size, IronSourceBannerPosition position) = 0;
  // Shows, hides or drops the loaded banner; a banner destroyed while loading never answers.
  virtual void displayBanner() = 0;
  virtual void hideBanner() = 0;
  virtual void destroyBanner() = 0;

  // Tells the SDK the app went to the background or came back.
  virtual void onApplicationPause(bool paused) = 0;
  // Debug aids: logs the integration's state, or opens the network's test suite (only with the
  // meta data "is_test_suite" = "enable" set before init; otherwise a warning).
  virtual void validateIntegration() = 0;
  virtual void launchTestSuite() = 0;
};

}  // namespace platform::vendors
