#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sdk/pacing/rewarded_mechanism.h"
#include "tests/sdk/pacing/pacing_fixture.h"

namespace {

using namespace pacing_testing;
using platform::android::WebViewKind;
using Tessarin::CrossPromo::Rewarded;
using Vexta::VEXTA;

class RewardedMechanismTest : public PacingTest {
 protected:
  RewardedMechanismTest() {
    Record(VEXTA::VideoSuccessEvent(), "success");
    Record(VEXTA::VideoCancelEvent(), "cancel");
    Record(VEXTA::VideoFailEvent(), "fail");
  }

  Vexta::RewardedMechanism& mechanism() { return *engine::FindObjectOfType<Vexta::RewardedMechanism>(); }

  // Asks for a rewarded ad as the game does, through the facade, and lets it play to its
  // reward; answers who served it: P the provider, C cross-promotion, F nobody (a failure).
  std::string Serve(bool providerHasVideo) {
    provider()->videoAvailable = providerHasVideo;
    const int providerShows = provider()->videoShows;
    const int crossPromoShows = CrossPromoShows(WebViewKind::Rewarded);
    outcomes.clear();
    VEXTA::ShowRewarded("piggy_fill_reward");
    Step();
    if (provider()->videoShows > providerShows) {
      provider()->videoSuccess.Invoke();
      return "P";
    }
    if (CrossPromoShows(WebViewKind::Rewarded) > crossPromoShows) {
      const auto ad = Last<Rewarded>(AdUnit::Rewarded);
      ad->OnDisplayResult(true);
      ad->HideAfterOneFrame(true);
      Step(3);
      return "C";
    }
    return outcomes == std::vector<std::string>{"fail"} ? "F" : "?";
  }
};


class RewardedSequenceTest : public RewardedMechanismTest, public testing::WithParamInterface<SequenceCase> {};

// Who serves each rewarded show under the remote interval and cap.
TEST_P(RewardedSequenceTest, ServesEachShowFromTheSideThePacingPicks) {
  EXPECT_EQ(Play(GetParam(), AdUnit::Rewarded, [this](bool has) { return Serve(has); }), GetParam().served);
}

INSTANTIATE_TEST_SUITE_P(
    Pacing, RewardedSequenceTest,
    testing::Values(
        SequenceCase{"EveryThirdShowIsACrossPromotionTurn", {{"YarvRewardedInterval", "3"}}, "yyyyyy", -1, "PPCPPC"},
        SequenceCase{"IntervalOneTurnsEveryShowWhileAdsLast", {{"YarvRewardedInterval", "1"}}, "yyyy", 2, "CCPP"},
        SequenceCase{"IntervalZeroOnlyFillsInForTheProvider", {{"YarvRewardedInterval", "0"}}, "nyn", -1, "CPC"},
        SequenceCase{"IntervalBelowZeroNeverCrossPromotes", {{"YarvRewardedInterval", "-1"}}, "yn", -1, "PF"},
        SequenceCase{"ACapOfTwoLeavesTheRestToTheProvider",
                     {{"YarvRewardedInterval", "1"}, {"YarvRewardedMaxNumber", "2"}}, "yyyn", -1, "CCPF"},
        SequenceCase{"UnparsableValuesMeanFallbackOnlyAndNoCap",
                     {{"YarvRewardedInterval", "abc"}, {"YarvRewardedMaxNumber", "abc"}}, "nnnn", -1, "CCCC"},
        SequenceCase{"WithoutCrossPromotionAdsTheProviderServesTheTurn", {{"YarvRewardedInterval", "2"}}, "yyn", 0,
                     "PPF"}),
    CaseName);

// Readiness with the provider empty: cross-promotion counts only once a provider ad has shown
// or the remote switch allows cross-promotion first, and only an asking caller loads an ad.
TEST_F(RewardedMechanismTest, CrossPromotionCountsAsReadyOnlyAfterTheFirstProviderShowOrTheSwitch) {
  struct Row {
    const char* possibleFirst;
    bool withCP;
    bool ready;
    std::size_t loaded;
  };
  const Row rows[] = {{"FALSE", true, false, 0}, {"true", true, false, 0}, {"TRUE", false, false, 0},
                      {"TRUE", true, true, 1}};
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.possibleFirst) + (row.withCP ? " with" : " without") + " cross-promotion");
    stock[AdUnit::Rewarded] = -1;
    handedOut.clear();
    Start({{"CpRewardedPossibleFirst", row.possibleFirst}});
    provider()->videoAvailable = false;
    EXPECT_EQ(VEXTA::IsRewardedReady("p", row.withCP), row.ready);
    EXPECT_EQ(handedOut[AdUnit::Rewarded].size(), row.loaded);
    NewRun();
  }
  // A provider show lets a held ad count from then on.
  stock[AdUnit::Rewarded] = -1;
  Start({{"CpRewardedPossibleFirst", "FALSE"}});
  EXPECT_EQ(Serve(true), "P");
  provider()->videoAvailable = false;
  EXPECT_TRUE(VEXTA::IsRewardedReady("p", true));
}

// The three ends of a cross-promotion rewarded ad, each followed by a fresh ad at once.
TEST_F(RewardedMechanismTest, ACrossPromotionAdEndsInItsResultAndAFreshAdIsRequested) {
  struct Row {
    const char* name;
    bool displayed;
    bool rewarded;
    const char* outcome;
  };
  const Row rows[] = {{"watched", true, true, "success"}, {"closed early", true, false, "cancel"},
                      {"not displayed", false, false, "fail"}};
  stock[AdUnit::Rewarded] = -1;
  Start({{"YarvRewardedInterval", "1"}});
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    outcomes.clear();
    VEXTA::ShowRewarded("gift_box_claim_reward");
    const std::size_t before = handedOut[AdUnit::Rewarded].size();
    const auto ad = Last<Rewarded>(AdUnit::Rewarded);
    ad->OnDisplayResult(row.displayed);
    if (row.displayed) ad->HideAfterOneFrame(row.rewarded);
    EXPECT_TRUE(outcomes.empty()) << "results come a frame later";
    Step(3);
    EXPECT_EQ(outcomes, std::vector<std::string>{row.outcome});
    EXPECT_TRUE(ad->isDestroyed());
    EXPECT_EQ(handedOut[AdUnit::Rewarded].size(), before + 1);
    EXPECT_EQ(mechanism().cpRewarded(), handedOut[AdUnit::Rewarded].back());
  }
}

// Each remote load is read: empty values keep the last good ones, unparsable ones fall back.
TEST_F(RewardedMechanismTest, RemoteValuesAreReadAtEveryLoad) {
  Start({{"YarvRewardedInterval", "5"}, {"YarvRewardedMaxNumber", "2"}});
  EXPECT_EQ(mechanism().cpRewardedInterval(), 5);
  EXPECT_EQ(mechanism().cpRewardedMaxNumber(), 2);
  Reload({{"YarvRewardedInterval", ""}});
  EXPECT_EQ(mechanism().cpRewardedInterval(), 5);
  EXPECT_EQ(mechanism().cpRewardedMaxNumber(), 2);
  Reload({{"YarvRewardedInterval", "abc"}, {"YarvRewardedMaxNumber", "many"}});
  EXPECT_EQ(mechanism().cpRewardedInterval(), 0);
  EXPECT_EQ(mechanism().cpRewardedMaxNumber(), -1);
}

// A show that never reports back ends as a failure after the bound, from either side, and
// what it says later is dropped.
TEST_F(RewardedMechanismTest, ASilentShowEndsAsAFailureAfterTheBound) {
  stock[AdUnit::Rewarded] = -1;
  Start({{"YarvRewardedInterval", "2"}}, {{"fullscreen_ad_timeout_seconds", "<integer>30</integer>"}});
  for (const char* side : {"provider", "cross-promotion"}) {
    SCOPED_TRACE(side);
    outcomes.clear();
    VEXTA::ShowRewarded("add_more_cash_reward");
    driver.RunFor(29.5f);
    EXPECT_TRUE(outcomes.empty());
    driver.RunFor(1.0f);
    EXPECT_EQ(outcomes, std::vector<std::string>{"fail"});
    provider()->videoSuccess.Invoke();
    Step(2);
    EXPECT_EQ(outcomes, std::vector<std::string>{"fail"});
  }
  EXPECT_TRUE(handedOut[AdUnit::Rewarded].front()->isDestroyed());
}

}  // namespace
