/*
 * Acts out an ad-mediation SDK without a network: a load takes the next scripted outcome, a show
 * follows its unit's script, and the answers reach the listener through the vendor callback queue.
 * The app's calls are recorded and then change the state of their ad unit. An interstitial or
 * rewarded video goes from loading to loaded to on screen, and showing_ lets only one of them be
 * up at a time. Rewarded videos load by themselves once init completes, while the other units wait
 * for a load call. Impressions leave by ImpressionThread instead, so the list of delivered ones
 * has its own mutex.
 */
#include "platform/vendors/ironsource/simulated_iron_source_sdk.h"

#include "engine/core/debug.h"
#include "engine/core/time.h"
#include "platform/vendors/vendor_callback_queue.h"

namespace platform::vendors {

namespace {

constexpr const char* kLogPrefix = "Mediation SDK: ";
// How long after the close a late reward callback comes.
constexpr double kLateRewardSeconds = 0.3;
// How long the user stays on a tapped banner's landing page.
constexpr double kLandingPageSeconds = 2.0;

void Warn(const std::string& text) { engine::Debug::LogWarning(kLogPrefix + text); }

std::string Text(bool value) { return value ? "true" : "false"; }

}  // namespace

// Impression records carry these strings in adUnit.
const char* AdUnitName(IronSourceAdUnit unit) {
  switch (unit) {
    case IronSourceAdUnit::Interstitial: return "interstitial";
    case IronSourceAdUnit::RewardedVideo: return "rewarded_video";
    case IronSourceAdUnit::Banner: return "banner";
  }
  return "";
}

IronSourceFill IronSourceFill::Filled(std::optional<double> revenue, double loadSeconds) {
  IronSourceFill fill;
  fill.fills = true;
  fill.revenue = revenue;
  fill.loadSeconds = loadSeconds;
  return fill;
}

// Only the load time is set; fills and error keep the defaults IronSourceFill declares.
IronSourceFill IronSourceFill::NoFill(double loadSeconds) {
  IronSourceFill fill;
  fill.loadSeconds = loadSeconds;
  return fill;
}

IronSourceFill IronSourceFill::Failed(IronSourceError error, double loadSeconds) {
  IronSourceFill fill;
  fill.error = std::move(error);
  fill.loadSeconds = loadSeconds;
  return fill;
}

SimulatedIronSourceSdk::SimulatedIronSourceSdk() {
  // Every unit needs its entry from the start: AlwaysFilling loops over the entries, and
  // bannerNetwork looks one up with at(), which throws on a missing key.
  for (IronSourceAdUnit unit : {IronSourceAdUnit::Interstitial, IronSourceAdUnit::RewardedVideo, IronSourceAdUnit::Banner}) {
    units_[unit];
  }
}

SimulatedIronSourceSdk::~SimulatedIronSourceSdk() = default;

// AlwaysFilling(0.02, 1, 5) gives units that load in 1 second, earn 0.02 and have shows of 5
// seconds. These are only defaults: ScriptFills and SetShow can still change a single unit
// afterwards.
std::shared_ptr<SimulatedIronSourceSdk> SimulatedIronSourceSdk::AlwaysFilling(double revenue, double loadSeconds,
                                                                              double showSeconds) {
  auto sdk = std::make_shared<SimulatedIronSourceSdk>();
  for (auto& [unit, state] : sdk->units_) {
    state.defaultFill = IronSourceFill::Filled(revenue, loadSeconds);
    state.show.durationSeconds = showSeconds;
  }
  return sdk;
}

// ---- scripting -------------------------------------------------------------------------------

void SimulatedIronSourceSdk::ScriptFills(IronSourceAdUnit unit, std::vector<IronSourceFill> fills) {
  // Replaces what is left of an earlier script; a load already running keeps the fill it drew.
  Unit(unit).scripted = std::move(fills);
}

void SimulatedIronSourceSdk::SetDefaultFill(IronSourceAdUnit unit, IronSourceFill fill) {
  Unit(unit).defaultFill = std::move(fill);
}

void SimulatedIronSourceSdk::SetShow(IronSourceAdUnit unit, IronSourceShow show) { Unit(unit).show = std::move(show); }

void SimulatedIronSourceSdk::SetPlacementCapped(IronSourceAdUnit unit, const std::string& placement, bool capped) {
  // The cap is looked at only when a show is asked for, so capping a placement does not end an ad
  // already up.
  auto& placements = Unit(unit).cappedPlacements;
  if (capped) {
    placements.insert(placement);
  } else {
    placements.erase(placement);
  }
}

// Draws one outcome for each load that really starts, and the default once the script is used up.
// With a script of {NoFill, Filled}, the first load fails, the second fills and the third gets
// defaultFill.
IronSourceFill SimulatedIronSourceSdk::NextFill(IronSourceAdUnit unit) {
  UnitState& state = Unit(unit);
  if (state.scripted.empty()) return state.defaultFill;
  IronSourceFill next = std::move(state.scripted.front());
  state.scripted.erase(state.scripted.begin());
  return next;
}

// Posts body to the callback queue, which this object does not own. The bodies capture this, so a
// weak reference to alive_ is checked first: once the SDK is destroyed it has expired, and the
// body is dropped instead of running on a dead object.
template <class Body>
void SimulatedIronSourceSdk::Answer(Body body, double delaySeconds) {
  std::weak_ptr<bool> alive = alive_;
  VendorCallbackQueue::Current().Post(
      [alive, body = std::move(body)]() mutable {
        if (!alive.expired()) body();
      },
      delaySeconds);
}

// ---- set-up ----------------------------------------------------------------------------------

void SimulatedIronSourceSdk::Record(std::string name, std::vector<std::string> arguments) {
  calls_.push_back({std::move(name), std::move(arguments)});
}

void SimulatedIronSourceSdk::setListener(std::weak_ptr<IronSourceListener> listener) {
  Record("setListener");
  listener_ = std::move(listener);
}

void SimulatedIronSourceSdk::setClientSideCallbacks(bool enabled) {
  Record("setClientSideCallbacks", {Text(enabled)});
  clientSideCallbacks_ = enabled;
}

void SimulatedIronSourceSdk::init(const std::string& appKey) {
  Record("init", {appKey});
  // An empty key returns before initStarted_ is set, so a later init with a key can still start
  // the SDK.
  if (appKey.empty()) {
    Warn("init needs the app key; the SDK stays uninitialized");
    return;
  }
  // Testing initStarted_ and not initialized_ also turns away a second call made while the first
  // is waiting to complete.
  if (initStarted_) {
    Warn("init was called before; the second call is ignored");
    return;
  }
  initStarted_ = true;
  Answer(
      [this] {
        // Set before the listener is told, so that a load made from inside
        // onSdkInitializationCompleted is accepted.
        initialized_ = true;
        Tell(&IronSourceListener::onSdkInitializationCompleted);
        // However many segments were set before this moment, only the last is kept and answered.
        if (segment_) Tell(&IronSourceListener::onSegmentReceived, segment_->segmentName);
        LoadRewardedVideo(0);
      },
      initializationSeconds_);
}

void SimulatedIronSourceSdk::setUserId(const std::string& userId) { Record("setUserId", {userId}); }

void SimulatedIronSourceSdk::setConsent(bool consent) {
  Record("setConsent", {Text(consent)});
  consent_ = consent;
}

void SimulatedIronSourceSdk::setMetaData(const std::string& key, const std::string& value) {
  Record("setMetaData", {key, value});
  metaData_[key] = value;
}

void SimulatedIronSourceSdk::shouldTrackNetworkState(bool track) { Record("shouldTrackNetworkState", {Text(track)}); }

void SimulatedIronSourceSdk::setSegment(const IronSourceSegment& segment) {
  // Recorded as the name, then the pairs in key order: segment vip with level 3 and age 20 gives
  // {vip, age=20, level=3}.
  std::vector<std::string> arguments{segment.segmentName};
  for (const auto& [name, value] : segment.customs) arguments.push_back(name + "=" + value);
  Record("setSegment", std::move(arguments));
  segment_ = segment;
  // The network answers once it is up; a segment set before that is answered at the start.
  if (initialized_) TellLater(0, &IronSourceListener::onSegmentReceived, segment_->segmentName);
}

// Guards the load calls, which send the NotInitialized answer themselves; shows get the same check
// from ShowRefusal, without the warning.
bool SimulatedIronSourceSdk::Started(const char* call) {
  if (initialized_) return true;
  Warn(std::string(call) + " before the initialization completed");
  return false;
}

// ---- interstitials -----------------------------------------------------------------------------

void SimulatedIronSourceSdk::loadInterstitial() {
  Record("loadInterstitial");
  if (!Started("loadInterstitial")) {
    TellLater(0, &IronSourceListener::onInterstitialAdLoadFailed, IronSourceError{IronSourceError::NotInitialized, "The SDK is not initialized"});
    return;
  }
  UnitState& unit = Unit(IronSourceAdUnit::Interstitial);
  if (unit.loading) return;  // the running load answers
  // An ad already in hand is announced again without drawing a fill, so the script stays where it
  // was.
  if (unit.loaded) {
    TellLater(0, &IronSourceListener::onInterstitialAdReady);
    return;
  }
  unit.loading = true;
  const IronSourceFill fill = NextFill(IronSourceAdUnit::Interstitial);
  Answer(
      [this, fill] {
        UnitState& state = Unit(IronSourceAdUnit::Interstitial);
        // Cleared before the listener is told, so that it can start another load from inside
        // onInterstitialAdLoadFailed.
        state.loading = false;
        if (fill.fills) {
          state.loaded = fill;
          Tell(&IronSourceListener::onInterstitialAdReady);
        } else {
          Tell(&IronSourceListener::onInterstitialAdLoadFailed, fill.error);
        }
      },
      fill.loadSeconds);
}

bool SimulatedIronSourceSdk::isInterstitialReady() {
  Record("isInterstitialReady");
  // The next interstitial can be loaded while one is still up; this then gives true, although
  // ShowRefusal turns a show down until the close.
  return initialized_ && Unit(IronSourceAdUnit::Interstitial).loaded.has_value();
}

bool SimulatedIronSourceSdk::isInterstitialPlacementCapped(const std::string& placement) {
  Record("isInterstitialPlacementCapped", {placement});
  return Unit(IronSourceAdUnit::Interstitial).cappedPlacements.contains(placement);
}

// The first check that fails picks the error, so a capped placement with nothing loaded yields
// PlacementCapped (524), not NotReady (520). Nothing is changed here, which is why a refused show
// keeps its ad.
std::optional<IronSourceError> SimulatedIronSourceSdk::ShowRefusal(IronSourceAdUnit unit, const std::string& placement) {
  const UnitState& state = Unit(unit);
  if (!initialized_) return IronSourceError{IronSourceError::NotInitialized, "The SDK is not initialized"};
  if (state.cappedPlacements.contains(placement)) {
    return IronSourceError{IronSourceError::PlacementCapped, "Placement " + placement + " is capped"};
  }
  if (showing_) return IronSourceError{IronSourceError::NotReady, "Another ad is showing"};
  if (!state.loaded) return IronSourceError{IronSourceError::NotReady, "No ad is loaded"};
  return std::nullopt;
}

void SimulatedIronSourceSdk::showInterstitial(const std::string& placement) {
  Record("showInterstitial", {placement});
  UnitState& unit = Unit(IronSourceAdUnit::Interstitial);
  if (const auto refusal = ShowRefusal(IronSourceAdUnit::Interstitial, placement)) {
    TellLater(0, &IronSourceListener::onInterstitialAdShowFailed, *refusal);
    return;
  }
  // The ad leaves the unit only past the refusals, so a show that fails from here on has used it
  // up. The show script is copied, so a later SetShow does not alter this show.
  const IronSourceFill ad = *std::exchange(unit.loaded, std::nullopt);
  const IronSourceShow show = unit.show;
  if (show.failure) {
    TellLater(0, &IronSourceListener::onInterstitialAdShowFailed, *show.failure);
    return;
  }
  // Set at once and not at the opening, so that a second show called before the ad appears is
  // refused too.
  showing_ = true;
  Answer([this, ad, placement, show] {
    onScreen_ = IronSourceAdOnScreen{IronSourceAdUnit::Interstitial, placement, ad.adNetwork, show.durationSeconds,
                                     engine::Time::unscaledTime()};
    Tell(&IronSourceListener::onInterstitialAdOpened);
    ReportImpression(IronSourceAdUnit::Interstitial, ad, placement);
    Tell(&IronSourceListener::onInterstitialAdShowSucceeded);
  });
  // The tap comes halfway through, counted from the show call: after 2 seconds for a duration of
  // 4.
  if (show.clicked) TellLater(show.durationSeconds / 2, &IronSourceListener::onInterstitialAdClicked);
  const auto close = [this](bool) {
    // Freed before the listener is told, so onInterstitialAdClosed may itself show another loaded
    // ad. How long the ad was watched does not matter for an interstitial.
    showing_ = false;
    onScreen_.reset();
    Tell(&IronSourceListener::onInterstitialAdClosed);
  };
  CloseLater(show, close);
}

// Either keeps the close for UserCloses or times it from the show call. A timed close counts as
// watched in full; for a kept one UserCloses measures the time.
void SimulatedIronSourceSdk::CloseLater(const IronSourceShow& show, std::function<void(bool)> close) {
  if (show.untilUserCloses) {
    userClose_ = std::move(close);
    return;
  }
  Answer([close = std::move(close)] { close(true); }, show.durationSeconds);
}

bool SimulatedIronSourceSdk::UserCloses() {
  // Also false between the show call and the opening, when a close is kept but nothing is on
  // screen yet.
  if (!userClose_ || !onScreen_) return false;
  // Measured now, not when the close is delivered. A 5-second ad opened at 10.0 counts as watched
  // when closed at 15.0, but not at 13.0.
  const bool watched = engine::Time::unscaledTime() - onScreen_->openedAt >= onScreen_->durationSeconds;
  // Taken out, so that a second call before the delivery finds nothing to close and returns false.
  const auto close = std::exchange(userClose_, nullptr);
  // The close reaches the app as the SDK's answers do, on a later frame.
  Answer([close, watched] { close(watched); });
  return true;
}

// Empty until a banner has loaded and again after destroyBanner; a hidden banner still gives its
// network.
std::string SimulatedIronSourceSdk::bannerNetwork() const {
  const auto& loaded = units_.at(IronSourceAdUnit::Banner).loaded;
  return bannerLoaded_ && loaded ? loaded->adNetwork : "";
}

// ---- rewarded videos ---------------------------------------------------------------------------

void SimulatedIronSourceSdk::LoadRewardedVideo(double afterSeconds) {
  UnitState& unit = Unit(IronSourceAdUnit::RewardedVideo);
  if (unit.loading || unit.loaded) return;
  // This stays set through the wait before a retry as well, so no second load can start in that
  // time. The fill is likewise drawn now, before the wait.
  unit.loading = true;
  const IronSourceFill fill = NextFill(IronSourceAdUnit::RewardedVideo);
  Answer(
      [this, fill] {
        UnitState& state = Unit(IronSourceAdUnit::RewardedVideo);
        state.loading = false;
        if (fill.fills) {
          state.loaded = fill;
          ReportRewardedAvailability(true);
        } else {
          ReportRewardedAvailability(false);
          // With a retry wait of 10 seconds and 1 second to load, the next outcome comes 11
          // seconds from here. This works only because loading was cleared above; otherwise the
          // call would return at once.
          LoadRewardedVideo(rewardedRetrySeconds_);
        }
      },
      afterSeconds + fill.loadSeconds);
}

// Passes on changes only, so a run of failed loads does not repeat false. A show reports false at
// its opening and again at its end, and the second report is dropped here.
void SimulatedIronSourceSdk::ReportRewardedAvailability(bool available) {
  if (rewardedAvailabilityReported_ == available) return;
  rewardedAvailabilityReported_ = available;
  Tell(&IronSourceListener::onRewardedVideoAvailabilityChanged, available);
}

bool SimulatedIronSourceSdk::isRewardedVideoAvailable() {
  Record("isRewardedVideoAvailable");
  // showing_ counts interstitials too, so one on screen makes this false without an
  // onRewardedVideoAvailabilityChanged.
  return initialized_ && !showing_ && Unit(IronSourceAdUnit::RewardedVideo).loaded.has_value();
}

bool SimulatedIronSourceSdk::isRewardedVideoPlacementCapped(const std::string& placement) {
  Record("isRewardedVideoPlacementCapped", {placement});
  return Unit(IronSourceAdUnit::RewardedVideo).cappedPlacements.contains(placement);
}

void SimulatedIronSourceSdk::showRewardedVideo(const std::string& placement) {
  Record("showRewardedVideo", {placement});
  UnitState& unit = Unit(IronSourceAdUnit::RewardedVideo);
  if (const auto refusal = ShowRefusal(IronSourceAdUnit::RewardedVideo, placement)) {
    TellLater(0, &IronSourceListener::onRewardedVideoAdShowFailed, *refusal);
    return;
  }
  const IronSourceFill ad = *std::exchange(unit.loaded, std::nullopt);
  const IronSourceShow show = unit.show;
  // Shared by the failed and the finished show. The next load can start because the video was
  // taken out above; LoadRewardedVideo returns early while one is in hand.
  const auto over = [this] {
    showing_ = false;
    ReportRewardedAvailability(false);
    LoadRewardedVideo(0);
  };
  if (show.failure) {
    Answer([this, over, error = *show.failure] {
      Tell(&IronSourceListener::onRewardedVideoAdShowFailed, error);
      over();
    });
    return;
  }
  showing_ = true;
  Answer([this, ad, placement, show] {
    onScreen_ = IronSourceAdOnScreen{IronSourceAdUnit::RewardedVideo, placement, ad.adNetwork, show.durationSeconds,
                                     engine::Time::unscaledTime()};
    // Availability drops before the opening is told, so a listener handling the opening already
    // knows that no video is ready.
    ReportRewardedAvailability(false);
    Tell(&IronSourceListener::onRewardedVideoAdOpened);
    Tell(&IronSourceListener::onRewardedVideoAdStarted);
    ReportImpression(IronSourceAdUnit::RewardedVideo, ad, placement);
  });
  const IronSourcePlacement reward{placement, show.rewardName, show.rewardAmount};
  // Watched to its end: as scripted, or as long as its duration when the person closes it.
  CloseLater(show, [this, over, show, reward](bool watched) {
    // The script and the time watched must both agree: a user who leaves a 30-second video after
    // 10 gets neither Ended nor a reward, whatever the script says. clientSideCallbacks_ is read
    // at the close, so a change made during the show counts.
    const bool watchedToEnd = show.watchedToEnd && watched;
    const bool rewards = watchedToEnd && clientSideCallbacks_;
    onScreen_.reset();
    if (watchedToEnd) Tell(&IronSourceListener::onRewardedVideoAdEnded);
    if (rewards && !show.rewardAfterClose) Tell(&IronSourceListener::onRewardedVideoAdRewarded, reward);
    Tell(&IronSourceListener::onRewardedVideoAdClosed);
    over();
    // The late reward is the one fixed at the show call, and it reaches the app after Closed has
    // been handled.
    if (rewards && show.rewardAfterClose) TellLater(kLateRewardSeconds, &IronSourceListener::onRewardedVideoAdRewarded, reward);
  });
}

// ---- banner ------------------------------------------------------------------------------------

void SimulatedIronSourceSdk::loadBanner(IronSourceBannerSize, IronSourceBannerPosition) {
  Record("loadBanner", {"SMART", "BOTTOM"});
  if (!Started("loadBanner")) {
    TellLater(0, &IronSourceListener::onBannerAdLoadFailed, IronSourceError{IronSourceError::NotInitialized, "The SDK is not initialized"});
    return;
  }
  UnitState& unit = Unit(IronSourceAdUnit::Banner);
  // Only a running load stops a new one; a loaded banner does not. If the new load gets no fill,
  // the earlier banner stays as it was.
  if (unit.loading) return;
  unit.loading = true;
  bannerHidden_ = false;  // a banner shows once it has loaded
  const IronSourceFill fill = NextFill(IronSourceAdUnit::Banner);
  Answer(
      [this, fill] {
        UnitState& state = Unit(IronSourceAdUnit::Banner);
        if (!state.loading) return;  // destroyed meanwhile
        state.loading = false;
        if (!fill.fills) {
          Tell(&IronSourceListener::onBannerAdLoadFailed, fill.error);
          return;
        }
        state.loaded = fill;
        bannerLoaded_ = true;
        bannerImpressionGiven_ = false;
        Tell(&IronSourceListener::onBannerAdLoaded);
        // A banner hidden while it was loading has not been seen, so its impression waits for
        // displayBanner.
        if (!bannerHidden_) {
          bannerImpressionGiven_ = true;
          ReportImpression(IronSourceAdUnit::Banner, fill, bannerPlacement_);
        }
      },
      fill.loadSeconds);
}

void SimulatedIronSourceSdk::displayBanner() {
  Record("displayBanner");
  bannerHidden_ = false;
  UnitState& unit = Unit(IronSourceAdUnit::Banner);
  // One impression for each loaded banner: one that loaded while hidden is reported at the first
  // displayBanner, and hiding and displaying it again reports nothing more.
  if (bannerLoaded_ && unit.loaded && !bannerImpressionGiven_) {
    bannerImpressionGiven_ = true;
    ReportImpression(IronSourceAdUnit::Banner, *unit.loaded, bannerPlacement_);
  }
}

void SimulatedIronSourceSdk::TapBanner() {
  if (!isBannerVisible()) return;
  // The click and the landing page are posted together, in that order; the dismissal follows 2
  // seconds after the tap.
  TellLater(0, &IronSourceListener::onBannerAdClicked);
  TellLater(0, &IronSourceListener::onBannerAdScreenPresented);
  TellLater(kLandingPageSeconds, &IronSourceListener::onBannerAdScreenDismissed);
}

void SimulatedIronSourceSdk::hideBanner() {
  Record("hideBanner");
  bannerHidden_ = true;
}

void SimulatedIronSourceSdk::destroyBanner() {
  Record("destroyBanner");
  UnitState& unit = Unit(IronSourceAdUnit::Banner);
  // A fill already drawn by a running load is not put back into the script.
  unit.loaded.reset();
  unit.loading = false;
  bannerLoaded_ = false;
  bannerHidden_ = false;
  bannerImpressionGiven_ = false;
}

// ---- the rest ----------------------------------------------------------------------------------

void SimulatedIronSourceSdk::onApplicationPause(bool paused) { Record("onApplicationPause", {Text(paused)}); }

void SimulatedIronSourceSdk::validateIntegration() { Record("validateIntegration"); }

void SimulatedIronSourceSdk::launchTestSuite() {
  Record("launchTestSuite");
  // The last value set for the key decides. When it is enable, the call is recorded and does
  // nothing else.
  const auto found = metaData_.find("is_test_suite");
  if (found == metaData_.end() || found->second != "enable") {
    Warn("the test suite opens only with the meta data is_test_suite=enable set before init");
  }
}

// Builds the record on the calling thread, then hands it to the impression thread. The lambda
// carries its own copy of listener_, so the other thread does not read the member; an impression
// therefore goes to the listener that was set when it was reported.
void SimulatedIronSourceSdk::ReportImpression(IronSourceAdUnit unit, const IronSourceFill& ad,
                                              const std::string& placement) {
  IronSourceImpressionData impression;
  impression.adUnit = AdUnitName(unit);
  impression.adNetwork = ad.adNetwork;
  impression.instanceName = ad.instanceName;
  impression.placement = placement;
  impression.revenue = ad.revenue;
  // Each inner pair starts with a string, so nlohmann::json makes the list an object and not an
  // array.
  impression.allData = {{"auctionId", "auction-" + std::to_string(++impressionCount_)},
                        {"adUnit", impression.adUnit},
                        {"adNetwork", impression.adNetwork},
                        {"instanceName", impression.instanceName},
                        {"placement", placement},
                        {"country", "US"},
                        {"precision", "BID"}};
  // Without revenue the key is left out, not written as null.
  if (ad.revenue) impression.allData["revenue"] = *ad.revenue;
  impressionThread_.Post([this, listener = listener_, impression = std::move(impression)] {
    if (const auto live = listener.lock()) live->onImpressionDataReady(impression);
    // Locked only after the listener has returned: a listener that calls deliveredImpressions
    // would otherwise deadlock. An impression is listed even when its listener is gone.
    std::lock_guard lock(deliveredMutex_);
    delivered_.push_back(impression);
  });
}

std::vector<IronSourceImpressionData> SimulatedIronSourceSdk::deliveredImpressions() const {
  // The copy is made under the lock because the impression thread may be adding to the list.
  std::lock_guard lock(deliveredMutex_);
  return delivered_;
}

std::vector<SimulatedIronSourceSdk::Call> SimulatedIronSourceSdk::CallsOf(std::string_view name) const {
  std::vector<Call> found;
  for (const Call& call : calls_) {
    if (call.name == name) found.push_back(call);
  }
  return found;
}

std::vector<std::string> SimulatedIronSourceSdk::ActionNames() const {
  std::vector<std::string> names;
  for (const Call& call : calls_) {
    // Leaves out the queries, such as isInterstitialReady; init stays, since it begins with "in".
    if (!call.name.starts_with("is")) names.push_back(call.name);
  }
  return names;
}

}  // namespace platform::vendors
