#pragma once

#include <string>

namespace Halvork {

// The game's remote parameters, typed, with their defaults. Each read asks the remote
// configuration again. A value that is missing or does not parse reads as the default: flags
// take "true" or "false" in any letter case, numbers a decimal whole number with an optional
// sign; blanks around either are allowed.
class RemoteData {
 public:
  static constexpr const char* kReviewModeKey = "REVIEW_MODE_ANDROID";
  static constexpr const char* kInterstitialsActiveKey = "INTERSTITIALS_ACTIVE";
  static constexpr const char* kBannersActiveKey = "BANNERS_ACTIVE";
  static constexpr const char* kEmbeddedSquareActiveKey = "EMBEDDED_SQUARE_ACTIVE";
  static constexpr const char* kIntervalDependencyKey = "INTERSTITIAL_AD_INTERVAL_DEPENDENCY";
  static constexpr const char* kFrequencyIntervalKey = "INTERSTITIAL_AD_FREQUENCY_INTERVAL";
  static constexpr const char* kFirstPlacementKey = "SHOW_FIRST_INT_AT_PLACEMENT";
  static constexpr const char* kTimeIntervalKey = "INTERSTITIAL_AD_TIME_INTERVAL";
  static constexpr const char* kRewardedResetsInterstitialKey = "RV_RESET_INT_QUE";

  // The build under store review: the remote value, without blanks around it, is exactly the
  // app's version. In review mode interstitials, banner and embedded square are off.
  static bool REVIEW_MODE();
  static bool INTERSTITIALS_ACTIVE();
  static bool BANNERS_ACTIVE();
  static bool EMBEDDED_SQUARE_ACTIVE();
  // The raw text ("AND" when absent); the ad manager trims and upper-cases it.
  static std::string INTERSTITIAL_AD_INTERVAL_DEPENDENCY();
  static int INTERSTITIAL_AD_FREQUENCY_INTERVAL();
  static int SHOW_FIRST_INT_AT_PLACEMENT();
  // Seconds of game time.
  static int INTERSTITIAL_AD_TIME_INTERVAL();
  // A rewarded ad shown restarts the interstitial pacing.
  static bool RV_RESET_INT_QUE();

  static constexpr const char* kDefaultIntervalDependency = "AND";
  static constexpr int kDefaultFrequencyInterval = 1;
  static constexpr int kDefaultFirstPlacement = 1;
  static constexpr int kDefaultTimeInterval = 60;
};

}  // namespace Halvork
