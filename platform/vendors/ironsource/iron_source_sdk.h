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

  virtual void onSdkInitializationCompleted() = 0;
  // On the SDK's impression thread.
  virtual void onImpressionDataReady(const IronSourceImpressionData& impression) = 0;
  virtual void onSegmentReceived(const std::string& segment) = 0;

  virtual void onRewardedVideoAdOpened() = 0;
  virtual void onRewardedVideoAdRewarded(const IronSourcePlacement& placement) = 0;
  virtual void onRewardedVideoAdClosed() = 0;
  virtual void onRewardedVideoAvailabilityChanged(bool available) = 0;
  virtual void onRewardedVideoAdStarted() = 0;
  virtual void onRewardedVideoAdEnded() = 0;
  virtual void onRewardedVideoAdShowFailed(const IronSourceError& error) = 0;

  virtual void onInterstitialAdReady() = 0;
  virtual void onInterstitialAdClosed() = 0;
  virtual void onInterstitialAdOpened() = 0;
  virtual void onInterstitialAdClicked() = 0;
  virtual void onInterstitialAdShowFailed(const IronSourceError& error) = 0;
  virtual void onInterstitialAdLoadFailed(const IronSourceError& error) = 0;
  virtual void onInterstitialAdShowSucceeded() = 0;

  virtual void onBannerAdLoaded() = 0;
  virtual void onBannerAdLoadFailed(const IronSourceError& error) = 0;
  virtual void onBannerAdClicked() = 0;
  virtual void onBannerAdScreenPresented() = 0;
  virtual void onBannerAdScreenDismissed() = 0;
  virtual void onBannerAdLeftApplication() = 0;
};

// The ad-mediation SDK: it loads and shows interstitials, rewarded videos (loaded by itself
// once initialized) and a banner, and reports paid impressions. Nothing loads before `init`
// has completed. The listener is held weakly: one that is gone hears nothing. Called on the
// main thread.
class IronSourceSdk : public VendorLocator<IronSourceSdk> {
 public:
  virtual ~IronSourceSdk() = default;

  virtual void setListener(std::weak_ptr<IronSourceListener> listener) = 0;
  // The rewarded callback reaches the app only with client-side callbacks on.
  virtual void setClientSideCallbacks(bool enabled) = 0;
  virtual void init(const std::string& appKey) = 0;
  virtual void setUserId(const std::string& userId) = 0;
  virtual void setConsent(bool consent) = 0;
  virtual void setMetaData(const std::string& key, const std::string& value) = 0;
  virtual void shouldTrackNetworkState(bool track) = 0;
  virtual void setSegment(const IronSourceSegment& segment) = 0;

  virtual void loadInterstitial() = 0;
  virtual bool isInterstitialReady() = 0;
  virtual void showInterstitial(const std::string& placement) = 0;
  virtual bool isInterstitialPlacementCapped(const std::string& placement) = 0;

  virtual bool isRewardedVideoAvailable() = 0;
  virtual void showRewardedVideo(const std::string& placement) = 0;
  virtual bool isRewardedVideoPlacementCapped(const std::string& placement) = 0;

  virtual void loadBanner(IronSourceBannerSize size, IronSourceBannerPosition position) = 0;
  virtual void displayBanner() = 0;
  virtual void hideBanner() = 0;
  virtual void destroyBanner() = 0;

  virtual void onApplicationPause(bool paused) = 0;
  virtual void validateIntegration() = 0;
  virtual void launchTestSuite() = 0;
};

}  // namespace platform::vendors
