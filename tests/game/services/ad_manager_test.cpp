/*
 * Drives an AdManager against a scripted ads SDK and scripted remote parameters, and checks which
 * callback runs, whether the game is paused and what is counted. A request goes through the
 * manager to the SDK double, which records the call by name; the test then fires a result event by
 * hand, and the manager must run the stored callback and restore time and audio. Remote values are
 * set before the manager is created. Two tables cover the interstitial pacing and the banner
 * start, with a fresh fixture for each row.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/audio/audio_listener.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "game/services/ad_manager.h"
#include "game/services/ad_placements.h"
#include "game/services/remote_data.h"
#include "tests/game/support/fake_remote_parameters.h"
#include "tests/game/support/scripted_ads_facade.h"
#include "tests/support/engine_fixture.h"

namespace {

using Halvork::AdManager;
using Halvork::RemoteData;
namespace Placements = Halvork::AdPlacements;

// An ad pauses time and sound together. This and GameRunning are not opposites: with time scale 0
// and audio playing both are false, so a half-done pause or restore fails either check.
bool GamePaused() { return engine::Time::timeScale() == 0 && engine::AudioListener::pause(); }
bool GameRunning() { return engine::Time::timeScale() == 1 && !engine::AudioListener::pause(); }

class AdManagerTest : public testing_support::EngineTest {
 protected:
  game_testing::RemoteParametersScope remote;
  game_testing::AdsFacadeScope sdk;
  std::vector<std::string> ran;

  AdManager& Create() { return *engine::GameObject::Create("AdManager")->AddComponent<AdManager>(); }
  AdManager::Action Note(std::string what) {
    return [this, what] { ran.push_back(what); };
  }
  // Asks for a rewarded ad whose callbacks note "<name> finished|skipped|failed".
  void AskRewarded(AdManager& ads, const std::string& name) {
    ads.ShowRewarded(Placements::PiggyFill, Note(name + " finished"), Note(name + " skipped"), Note(name + " failed"));
  }
  // Runs one frame that brings the game time to `seconds`.
  void AdvanceTo(float seconds) { driver.StepWith(seconds - engine::Time::time()); }
};

// The later copy removes only its component: `later` is still valid after the frame and answers
// GetComponent. The start count stays 1, so the copy must notice the existing Instance before it
// starts the SDK.
TEST_F(AdManagerTest, TheFirstCopyStartsTheSdkOnceAndALaterCopyRemovesItself) {
  AdManager& first = Create();
  EXPECT_EQ(AdManager::Instance.get(), &first);
  EXPECT_EQ(sdk->calls, std::vector<std::string>{"StartVEXTA"});

  engine::GameObject* later = engine::GameObject::Create("AdManager");
  later->AddComponent<AdManager>();
  Step();
  EXPECT_EQ(AdManager::Instance.get(), &first);
  EXPECT_EQ(later->GetComponent<AdManager>(), nullptr);
  EXPECT_EQ(sdk->Count("StartVEXTA"), 1);

  // Only the first one answers the SDK's results.
  sdk->rewardedReady = true;
  AskRewarded(first, "offer");
  sdk->videoSuccess.Invoke();
  EXPECT_EQ(ran, std::vector<std::string>{"offer finished"});
}

// The interstitial switch is not set here, yet the request ends in its failure callback, while
// with an SDK bound and the switch off it ends in close. The missing SDK is therefore decided
// before the remote switch.
TEST_F(AdManagerTest, WithNoSdkBoundEveryRequestFailsAtOnceAndTheGameGoesOn) {
  Halvork::IAdsFacade::Bind(nullptr);
  AdManager& ads = Create();
  Step();
  AskRewarded(ads, "offer");
  ads.ShowInterstitial(Placements::Interstitial, Note("close"), Note("interstitial failed"));
  ads.ShowBanner();
  driver.RunFor(2);
  EXPECT_EQ(ran, (std::vector<std::string>{"offer failed", "interstitial failed"}));
  EXPECT_TRUE(GameRunning());
  EXPECT_TRUE(sdk->calls.empty());
}

// One manager serves the three cases in turn, so a callback or a pause left over from one result
// would show up in the next.
TEST_F(AdManagerTest, ARewardedResultRunsItsCallbackAndRestoresTimeAndAudio) {
  const struct {
    engine::Event<>& result;
    const char* ran;
  } cases[] = {
      {sdk->videoSuccess, "offer finished"},
      {sdk->videoCancel, "offer skipped"},
      {sdk->videoFail, "offer failed"},
  };
  AdManager& ads = Create();
  sdk->rewardedReady = true;
  for (const auto& c : cases) {
    ran.clear();
    sdk->calls.clear();
    AskRewarded(ads, "offer");
    EXPECT_EQ(sdk->calls, (std::vector<std::string>{"IsRewardedReady piggy_fill_reward", "ShowRewarded piggy_fill_reward"}));
    EXPECT_TRUE(GamePaused());
    EXPECT_TRUE(ran.empty());

    c.result.Invoke();
    EXPECT_EQ(ran, std::vector<std::string>{c.ran});
    EXPECT_TRUE(GameRunning()) << c.ran;

    // The request is over: a repeated result pays nothing more.
    sdk->videoSuccess.Invoke();
    sdk->videoFail.Invoke();
    EXPECT_EQ(ran.size(), 1u) << c.ran;
  }
}

TEST_F(AdManagerTest, ARewardedAdThatIsNotReadyRunsOnlyItsFailureAndLeavesTheGameRunning) {
  AdManager& ads = Create();
  AskRewarded(ads, "offer");
  EXPECT_EQ(ran, std::vector<std::string>{"offer failed"});
  EXPECT_EQ(sdk->Count("ShowRewarded piggy_fill_reward"), 0);
  EXPECT_TRUE(GameRunning());
  // Absent callbacks are fine.
  ads.ShowRewarded(Placements::PiggyFill, {}, {}, {});
}

// One rewarded request can be pending at a time. The old one is told it failed, the game stays
// paused for the new ad, and the later success pays only the second request.
TEST_F(AdManagerTest, ANewRewardedRequestEndsThePendingOneAsFailed) {
  AdManager& ads = Create();
  sdk->rewardedReady = true;
  AskRewarded(ads, "first");
  AskRewarded(ads, "second");
  EXPECT_EQ(ran, std::vector<std::string>{"first failed"});
  EXPECT_TRUE(GamePaused());

  sdk->videoSuccess.Invoke();
  EXPECT_EQ(ran, (std::vector<std::string>{"first failed", "second finished"}));
  EXPECT_TRUE(GameRunning());

  // When the new one cannot show, both end and the game runs again.
  ran.clear();
  AskRewarded(ads, "third");
  // The third ad has already paused the game and no SDK result will settle it here, so the refused
  // fourth request must also lift that pause.
  sdk->rewardedReady = false;
  AskRewarded(ads, "fourth");
  EXPECT_EQ(ran, (std::vector<std::string>{"third failed", "fourth failed"}));
  EXPECT_TRUE(GameRunning());
  sdk->videoSuccess.Invoke();
  EXPECT_EQ(ran.size(), 2u);
}

// The success callback runs inside the manager's handling of the result. The finished request has
// to be cleared and the game resumed before that callback runs: done afterwards, the cleanup would
// drop the callbacks of the next ad and unpause the game under it.
TEST_F(AdManagerTest, ACallbackMayAskForTheNextRewardedAd) {
  AdManager& ads = Create();
  sdk->rewardedReady = true;
  ads.ShowRewarded(Placements::AchievementRetry, [&] { AskRewarded(ads, "next"); }, {}, {});
  sdk->videoSuccess.Invoke();
  EXPECT_TRUE(GamePaused());
  EXPECT_EQ(sdk->Count("ShowRewarded piggy_fill_reward"), 1);

  sdk->videoCancel.Invoke();
  EXPECT_EQ(ran, std::vector<std::string>{"next skipped"});
  EXPECT_TRUE(GameRunning());
}

// Unlike rewarded requests, interstitial requests pile up: two are pending and one event answers
// both, in the order asked. The callbacks of the other kind are dropped with them.
TEST_F(AdManagerTest, AnInterstitialResultRunsThePendingCallbacksOfItsKindAndRestoresTimeAndAudio) {
  const struct {
    engine::Event<>& result;
    std::vector<std::string> ran;
  } cases[] = {
      {sdk->interstitialClose, {"close 1", "close 2"}},
      {sdk->interstitialFail, {"failed 1", "failed 2"}},
  };
  remote->Set(RemoteData::kInterstitialsActiveKey, "true");
  // With OR the frequency alone is enough, and its default is met by every request, so both
  // requests pass at time 0, where the default AND would wait for the time as well.
  remote->Set(RemoteData::kIntervalDependencyKey, "OR");
  remote->Set(RemoteData::kTimeIntervalKey, "30");
  sdk->interstitialReady = true;
  AdManager& ads = Create();
  for (const auto& c : cases) {
    ran.clear();
    ads.ShowInterstitial(Placements::HomeButton, Note("close 1"), Note("failed 1"));
    ads.ShowInterstitial(Placements::HomeButton, Note("close 2"), Note("failed 2"));
    EXPECT_EQ(sdk->Count("ShowInterstitial homeButton_inter"), 2);
    EXPECT_TRUE(ran.empty());
    EXPECT_TRUE(GamePaused());

    c.result.Invoke();
    EXPECT_EQ(ran, c.ran);
    EXPECT_TRUE(GameRunning());
    EXPECT_FLOAT_EQ(ads.interstitialTime, engine::Time::time() + 30);

    sdk->interstitialClose.Invoke();
    sdk->interstitialFail.Invoke();
    EXPECT_EQ(ran, c.ran) << "both kinds were cleared";
    sdk->calls.clear();
  }
}

// At 100 s the time rule is met, so readiness is the only thing missing. The failed request leaves
// interstitialFrequency at 0, while firstIntCount stands at 1.
TEST_F(AdManagerTest, AnInterstitialTheSdkHasNotReadyFailsAndIsNotCounted) {
  remote->Set(RemoteData::kInterstitialsActiveKey, "true");
  AdManager& ads = Create();
  AdvanceTo(100);
  ads.ShowInterstitial(Placements::RetryOnFail, Note("close"), Note("failed"));
  EXPECT_EQ(ran, std::vector<std::string>{"failed"});
  EXPECT_EQ(ads.interstitialFrequency, 0);
  EXPECT_EQ(ads.firstIntCount, 1);
  EXPECT_TRUE(GameRunning());
}

// A switched-off interstitial is not a failure to the caller: the close callback runs, so whatever
// waits behind the ad goes on. Time and readiness are both met, which leaves the switch as the
// only reason.
TEST_F(AdManagerTest, WithTheRemoteSwitchOffInterstitialsAreNeitherShownNorCounted) {
  sdk->interstitialReady = true;
  AdManager& ads = Create();
  AdvanceTo(100);
  ads.ShowInterstitial(Placements::Interstitial, Note("close"), Note("failed"));
  EXPECT_EQ(ran, std::vector<std::string>{"close"});
  EXPECT_EQ(sdk->Count("ShowInterstitial interstitial"), 0);
  EXPECT_EQ(ads.interstitialFrequency, 0);
}

TEST_F(AdManagerTest, TheFirstSessionCountAndTheTimeReset) {
  remote->Set(RemoteData::kFirstPlacementKey, "3");
  remote->Set(RemoteData::kTimeIntervalKey, "45");
  AdManager& ads = Create();
  EXPECT_FALSE(ads.CheckFirstSession());
  EXPECT_FALSE(ads.CheckFirstSession());
  EXPECT_TRUE(ads.CheckFirstSession());
  EXPECT_TRUE(ads.CheckFirstSession());
  EXPECT_EQ(ads.firstIntCount, 3);

  AdvanceTo(10);
  ads.InterstitialTimeReset();
  EXPECT_FLOAT_EQ(ads.interstitialTime, 55);
}

// The pacing: one case a fresh run. Each step brings the game time to `at` and asks for an
// interstitial (or a rewarded ad, answered at once); an interstitial shown is closed at once.
struct PacingStep {
  float at;
  bool rewarded = false;
};

struct PacingCase {
  const char* what;
  std::map<std::string, std::string> remote;
  std::vector<PacingStep> steps;
  // One letter per interstitial request: 'x' shown, '-' held back.
  std::string shown;
  // The expected interstitialFrequency at the end. Held-back requests count too, and a rewarded ad
  // with the reset switch sets the count back, so it can be less than the length of `shown`.
  int counted;
};

void PrintTo(const PacingCase& c, std::ostream* out) { *out << c.what; }

class InterstitialPacingTest : public AdManagerTest, public ::testing::WithParamInterface<PacingCase> {};

// Whether an ad was shown is read from the SDK's record, not from the callbacks, because a request
// held back by the pacing also runs its close callback.
TEST_P(InterstitialPacingTest, ShowsOnlyWhatThePacingAllows) {
  const PacingCase& c = GetParam();
  remote->Set(RemoteData::kInterstitialsActiveKey, "true");
  for (const auto& [key, value] : c.remote) remote->Set(key, value);
  sdk->interstitialReady = true;
  sdk->rewardedReady = true;
  AdManager& ads = Create();

  std::string shown;
  int closes = 0;
  for (const PacingStep& step : c.steps) {
    AdvanceTo(step.at);
    if (step.rewarded) {
      ads.ShowRewarded(Placements::ShelfBoxGet3x, {}, {}, {});
      sdk->videoSuccess.Invoke();
      continue;
    }
    const int before = sdk->Count("ShowInterstitial interstitial");
    ads.ShowInterstitial(Placements::Interstitial, [&] { ++closes; }, {});
    if (sdk->Count("ShowInterstitial interstitial") > before) {
      shown += 'x';
      EXPECT_TRUE(GamePaused());
      sdk->interstitialClose.Invoke();
    } else {
      shown += '-';
    }
    EXPECT_TRUE(GameRunning());
  }
  EXPECT_EQ(shown, c.shown);
  EXPECT_EQ(ads.interstitialFrequency, c.counted);
  // Every request that was not failed by the SDK ends in its close callback.
  EXPECT_EQ(closes, static_cast<int>(c.shown.size()));
}

const char* kDependency = RemoteData::kIntervalDependencyKey;
const char* kFrequency = RemoteData::kFrequencyIntervalKey;
const char* kInterval = RemoteData::kTimeIntervalKey;
const char* kFirst = RemoteData::kFirstPlacementKey;
const char* kReset = RemoteData::kRewardedResetsInterstitialKey;

// A positive frequency is met when the count is a multiple of it. In the reset row the rewarded ad
// at 102 restarts both rules: 103 is count 1, 161 is count 2 but before 102 + 60, 162 is in time
// but count 3, and 163 is count 4 and shown. Without the switch the time runs from the close at
// 101, so 161 is in time, and as count 4 it passes.
INSTANTIATE_TEST_SUITE_P(
    Table, InterstitialPacingTest,
    ::testing::Values(
        PacingCase{"defaults: the first after 90 s, then 60 s after the last closed",
                   {},
                   {{10}, {89.5f}, {90}, {100}, {149.5f}, {150}},
                   "--x--x",
                   6},
        PacingCase{"AND needs the time and the frequency",
                   {{kFrequency, "2"}, {kInterval, "0"}},
                   {{50}, {91}, {92}, {93}, {94}},
                   "-x-x-",
                   5},
        PacingCase{"OR takes either", {{kDependency, "OR"}, {kFrequency, "3"}}, {{1}, {2}, {3}, {4}, {5}, {6}}, "--x--x", 6},
        PacingCase{"or in lower case with blanks around is OR",
                   {{kDependency, "  or \t"}, {kFrequency, "3"}},
                   {{1}, {2}, {3}},
                   "--x",
                   3},
        PacingCase{"OR on the time alone", {{kDependency, "OR"}, {kFrequency, "1000"}}, {{80}, {95}, {96}}, "-x-", 3},
        PacingCase{"any other dependency never shows but counts",
                   {{kDependency, "XOR"}},
                   {{100}, {200}, {300}},
                   "---",
                   3},
        PacingCase{"a frequency of 0 or less is always met",
                   {{kFrequency, "0"}, {kInterval, "0"}},
                   {{91}, {92}},
                   "xx",
                   2},
        PacingCase{"a negative frequency is always met", {{kFrequency, "-4"}, {kInterval, "0"}}, {{91}, {92}}, "xx", 2},
        PacingCase{"first placement 3: two passing requests only count",
                   {{kFirst, "3"}, {kInterval, "0"}},
                   {{91}, {92}, {93}, {94}},
                   "--xx",
                   4},
        PacingCase{"a rewarded ad with the reset switch restarts the pacing",
                   {{kReset, "true"}, {kFrequency, "2"}, {kInterval, "60"}},
                   {{100}, {101}, {102, true}, {103}, {161}, {162}, {163}},
                   "-x---x",
                   4},
        PacingCase{"without the reset switch a rewarded ad leaves the pacing",
                   {{kFrequency, "2"}, {kInterval, "60"}},
                   {{100}, {101}, {102, true}, {103}, {161}},
                   "-x-x",
                   4}));

// The banner start: one case a fresh run.
struct BannerCase {
  const char* what;
  bool initializedAtStart;
  float initializationAt;  // seconds of real time; < 0: never
  float mechanismAt;       // seconds of real time; < 0: never
  const char* bannersActive;
  float shownBy;  // < 0: never shown
  // Whether the never-ready warning is expected. It is false in the row without initialization, so
  // the wait for the mechanism may only be counted from initialization on.
  bool givesUp = false;
};

void PrintTo(const BannerCase& c, std::ostream* out) { *out << c.what; }

class BannerStartTest : public AdManagerTest, public ::testing::WithParamInterface<BannerCase> {};

// Each pass first changes the SDK, then steps, so a change at `now` can be seen in the frame that
// ends at now + 0.25. The 180 frames cover 45 s, past the 30 s wait even when initialization comes
// late.
TEST_P(BannerStartTest, ShowsTheBannerOnceTheSdkCan) {
  const BannerCase& c = GetParam();
  remote->Set(RemoteData::kBannersActiveKey, c.bannersActive);
  sdk->initializationComplete = c.initializedAtStart;
  sdk->bannerMechanism = c.mechanismAt == 0;
  Create();

  float shownAt = -1;
  // Steps of 0.25 are exact in binary, so `now` gathers no rounding error and comparisons with
  // values such as 29.5 hold.
  for (float now = 0; now < 45; now += 0.25f) {
    // Skipped once the SDK reports itself initialized, since the time condition stays true on
    // later frames.
    if (c.initializationAt >= 0 && now >= c.initializationAt && !sdk->initializationComplete) sdk->StartInitialization();
    if (c.mechanismAt >= 0 && now >= c.mechanismAt) sdk->bannerMechanism = true;
    driver.StepWith(0.25f);
    if (shownAt < 0 && sdk->Count("ShowBanner") > 0) shownAt = now + 0.25f;
  }
  if (c.shownBy < 0) {
    EXPECT_EQ(sdk->Count("ShowBanner"), 0);
  } else {
    EXPECT_EQ(sdk->Count("ShowBanner"), 1);
    EXPECT_GT(shownAt, 0);
    EXPECT_LE(shownAt, c.shownBy);
    if (c.mechanismAt > 0) {
      EXPECT_GE(shownAt, c.mechanismAt);
    }
  }
  EXPECT_EQ(log.Count(engine::LogType::Warning, AdManager::kBannerNeverReadyWarning), c.givesUp ? 1 : 0);
}

// The limits leave a small margin: a mechanism at 12 s may be noticed up to 13.25 s, five frames
// later. At 29.5 s it falls within the 30 s wait; at 31 s the manager has given up with a warning
// and does not try again.
INSTANTIATE_TEST_SUITE_P(
    Table, BannerStartTest,
    ::testing::Values(BannerCase{"ready at the first frame", true, -1, 0, "true", 0.25f},
                      BannerCase{"after ads initialization starts, at the end of that frame", false, 5, 0, "true", 5.5f},
                      BannerCase{"never without ads initialization", false, -1, 0, "true", -1},
                      BannerCase{"a mechanism 12 s late still gets the banner", true, -1, 12, "true", 13.25f},
                      BannerCase{"a mechanism at 29.5 s still gets the banner", true, -1, 29.5f, "true", 30.5f},
                      BannerCase{"no mechanism after 30 s: no banner for the run", true, -1, 31, "true", -1, true},
                      BannerCase{"no mechanism ever", false, 2, -1, "true", -1, true},
                      BannerCase{"the remote switch off", true, -1, 0, "false", -1},
                      BannerCase{"the remote switch absent", true, -1, 0, "", -1}));

}  // namespace
