#pragma once

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/vendors/ironsource/impression_thread.h"
#include "platform/vendors/ironsource/iron_source_sdk.h"

namespace platform::vendors {

enum class IronSourceAdUnit { Interstitial, RewardedVideo, Banner };

// The name the network gives the unit in its impression data.
const char* AdUnitName(IronSourceAdUnit unit);

// How one load of a unit ends, after `loadSeconds` of unscaled time.
struct IronSourceFill {
  bool fills = false;
  IronSourceError error{IronSourceError::NoFill, "No ads to show"};  // when it does not fill
  // The revenue of the impression the loaded ad gives, USD; none: an impression without one.
  std::optional<double> revenue = 0.01;
  std::string adNetwork = "simulated_network";
  std::string instanceName = "Bidding";
  double loadSeconds = 1.0;

  // Ready-made fills: an ad with impressions of `revenue`, no fill (NoFill, 509), or a failure
  // with `error`; each after `loadSeconds`.
  static IronSourceFill Filled(std::optional<double> revenue = 0.01, double loadSeconds = 1.0);
  static IronSourceFill NoFill(double loadSeconds = 1.0);
  static IronSourceFill Failed(IronSourceError error, double loadSeconds = 1.0);
};

// How a show of a unit goes; times are unscaled seconds after the show is asked for.
struct IronSourceShow {
  double durationSeconds = 5.0;            // from the open to the close
  std::optional<IronSourceError> failure;  // the show fails instead of opening
  bool clicked = false;                    // the user taps the ad halfway through
  bool watchedToEnd = true;                // rewarded: the user earns the reward
  bool rewardAfterClose = false;           // rewarded: the reward callback follows the close
  std::string rewardName = "Reward";
  int rewardAmount = 1;
  // The show stays up until the person closes it (UserCloses): a rewarded video closed before
  // `durationSeconds` have passed gives no reward. Otherwise it closes by itself.
  bool untilUserCloses = false;
};

// The full-screen ad on the phone's screen, as the person sees it.
struct IronSourceAdOnScreen {
  IronSourceAdUnit unit = IronSourceAdUnit::Interstitial;
  std::string placement;
  std::string adNetwork;
  double durationSeconds = 0;  // its length; a rewarded video's reward needs all of it
  double openedAt = 0;         // unscaled engine time of its opening
};

// The mediation SDK of a simulated device, without a network. Loads end as scripted per unit
// (the fills given to ScriptFills in order, then the default fill, which does not fill unless
// set); shows open a frame after they are asked for and close after the show's duration;
// every answer reaches the listener on the main thread through the engine's
// VendorCallbackQueue, except impression data, which comes on the SDK's impression thread when
// an interstitial or rewarded video opens or a loaded banner first shows. Rewarded videos are
// loaded by the SDK itself once initialized, again after each show and, after a load that did
// not fill, after `rewardedRetrySeconds`. Every call is recorded in order.
//
// Like the real SDK it refuses what it cannot do: nothing loads or shows before `init` has
// completed (an empty app key never completes), a show with nothing loaded or on a capped
// placement fails, the rewarded callback is sent only with client-side callbacks on.
class SimulatedIronSourceSdk final : public IronSourceSdk {
 public:
  struct Call {
    std::string name;
    std::vector<std::string> arguments;
    bool operator==(const Call&) const = default;
  };

  // Every unit's default fill does not fill until set; the destructor drops the answers still
  // queued and the impressions not yet delivered.
  SimulatedIronSourceSdk();
  ~SimulatedIronSourceSdk() override;

  // Every load of every unit fills after `loadSeconds` with impressions of `revenue`; shows
  // last `showSeconds`.
  static std::shared_ptr<SimulatedIronSourceSdk> AlwaysFilling(double revenue = 0.01, double loadSeconds = 1.0,
                                                               double showSeconds = 3.0);

  // ---- scripting (main thread) --------------------------------------------------------------
  // The next loads of `unit`, in order, before the default fill applies again.
  void ScriptFills(IronSourceAdUnit unit, std::vector<IronSourceFill> fills);
  void SetDefaultFill(IronSourceAdUnit unit, IronSourceFill fill);
  void SetShow(IronSourceAdUnit unit, IronSourceShow show);
  const IronSourceShow& show(IronSourceAdUnit unit) const { return units_.at(unit).show; }
  void SetPlacementCapped(IronSourceAdUnit unit, const std::string& placement, bool capped);
  void SetInitializationSeconds(double seconds) { initializationSeconds_ = seconds; }
  void SetRewardedRetrySeconds(double seconds) { rewardedRetrySeconds_ = seconds; }
  // The user taps the visible banner: its click, then its landing page opens and closes.
  void TapBanner();
  // The person closes the full-screen ad that waits for them (IronSourceShow::untilUserCloses);
  // false when none is up.
  bool UserCloses();

  // ---- the SDK ------------------------------------------------------------------------------
  void setListener(std::weak_ptr<IronSourceListener> listener) override;
  void setClientSideCallbacks(bool enabled) override;
  void init(const std::string& appKey) override;
  void setUserId(const std::string& userId) override;
  void setConsent(bool consent) override;
  void setMetaData(const std::string& key, const std::string& value) override;
  void shouldTrackNetworkState(bool track) override;
  void setSegment(const IronSourceSegment& segment) override;
  void loadInterstitial() override;
  bool isInterstitialReady() override;
  void showInterstitial(const std::string& placement) override;
  bool isInterstitialPlacementCapped(const std::string& placement) override;
  bool isRewardedVideoAvailable() override;
  void showRewardedVideo(const std::string& placement) override;
  bool isRewardedVideoPlacementCapped(const std::string& placement) override;
  void loadBanner(IronSourceBannerSize size, IronSourceBannerPosition position) override;
  void displayBanner() override;
  void hideBanner() override;
  void destroyBanner() override;
  void onApplicationPause(bool paused) override;
  void validateIntegration() override;
  void launchTestSuite() override;

  // ---- records (main thread, unless said otherwise) ------------------------------------------
  const std::vector<Call>& calls() const { return calls_; }
  std::vector<Call> CallsOf(std::string_view name) const;
  // The names of the calls, in order, leaving out the queries (is..., the cap checks).
  std::vector<std::string> ActionNames() const;
  bool isInitialized() const { return initialized_; }
  std::optional<bool> consent() const { return consent_; }
  const std::map<std::string, std::string>& metaData() const { return metaData_; }
  std::optional<IronSourceSegment> segment() const { return segment_; }
  bool isBannerLoaded() const { return bannerLoaded_; }
  bool isBannerVisible() const { return bannerLoaded_ && !bannerHidden_; }
  bool isShowing() const { return showing_; }
  // The full-screen ad once it has opened, until it closes.
  std::optional<IronSourceAdOnScreen> adOnScreen() const { return onScreen_; }
  // The ad network of the loaded banner; empty without one.
  std::string bannerNetwork() const;
  // The impressions handed to the listener so far; any thread.
  std::vector<IronSourceImpressionData> deliveredImpressions() const;
  // Returns once every impression reported so far has reached the listener.
  void WaitForImpressions() { impressionThread_.WaitUntilIdle(); }

 private:
  struct UnitState {
    std::vector<IronSourceFill> scripted;  // next fills, first at the front
    IronSourceFill defaultFill;
    IronSourceShow show;
    std::set<std::string> cappedPlacements;
    std::optional<IronSourceFill> loaded;  // the ad ready to show
    bool loading = false;
  };

  void Record(std::string name, std::vector<std::string> arguments = {});
  UnitState& Unit(IronSourceAdUnit unit) { return units_.at(unit); }
  IronSourceFill NextFill(IronSourceAdUnit unit);
  // Runs `body` on a later frame, after `delaySeconds` of unscaled time, while the SDK lives.
  template <class Body>
  void Answer(Body body, double delaySeconds = 0);
  // Calls the listener set at the time of the call, if any.
  template <class... Parameters, class... Arguments>
  void Tell(void (IronSourceListener::*method)(Parameters...), const Arguments&... arguments) const {
    if (const auto listener = listener_.lock()) ((*listener).*method)(arguments...);
  }
  // Tells the listener on a later frame, after `delaySeconds`.
  template <class... Parameters, class... Arguments>
  void TellLater(double delaySeconds, void (IronSourceListener::*method)(Parameters...), Arguments... arguments) {
    Answer([this, method, arguments...] { Tell(method, arguments...); }, delaySeconds);
  }
  void ReportImpression(IronSourceAdUnit unit, const IronSourceFill& ad, const std::string& placement);
  // Closes a show after its duration, or when the person closes it (`close` is told whether it
  // was watched to its end).
  void CloseLater(const IronSourceShow& show, std::function<void(bool)> close);
  void LoadRewardedVideo(double afterSeconds);
  void ReportRewardedAvailability(bool available);
  std::optional<IronSourceError> ShowRefusal(IronSourceAdUnit unit, const std::string& placement);
  bool Started(const char* call);

  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);  // answers queued past the SDK are dropped
  std::weak_ptr<IronSourceListener> listener_;
  std::map<IronSourceAdUnit, UnitState> units_;
  double initializationSeconds_ = 0.5;
  double rewardedRetrySeconds_ = 30.0;
  bool clientSideCallbacks_ = false;
  bool initStarted_ = false;  // init was called with a key
  bool initialized_ = false;  // init completed
  std::optional<bool> consent_;
  std::map<std::string, std::string> metaData_;
  std::optional<IronSourceSegment> segment_;
  std::optional<bool> rewardedAvailabilityReported_;
  bool showing_ = false;       // an interstitial or rewarded video is on screen
  std::optional<IronSourceAdOnScreen> onScreen_;  // set at the opening, cleared at the close
  // The close of the ad that waits for the person, given whether it was watched to its end.
  std::function<void(bool)> userClose_;
  bool bannerLoaded_ = false;
  bool bannerHidden_ = false;  // hideBanner since the last displayBanner
  bool bannerImpressionGiven_ = false;
  std::string bannerPlacement_ = "DefaultBanner";
  int impressionCount_ = 0;
  std::vector<Call> calls_;

  mutable std::mutex deliveredMutex_;
  std::vector<IronSourceImpressionData> delivered_;  // guarded by deliveredMutex_
  ImpressionThread impressionThread_;                 // last: stopped first
};

}  // namespace platform::vendors
