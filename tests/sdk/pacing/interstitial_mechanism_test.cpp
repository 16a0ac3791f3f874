#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sdk/pacing/banner_mechanism.h"
#include "sdk/pacing/interstitial_mechanism.h"
#include "tests/sdk/pacing/pacing_fixture.h"

namespace {

using namespace pacing_testing;
using platform::android::WebViewKind;
using Tessarin::CrossPromo::Interstitial;
using Vexta::VEXTA;

class InterstitialMechanismTest : public PacingTest {
 protected:
  InterstitialMechanismTest() {
    Record(VEXTA::InterstitialCloseEvent(), "close");
    Record(VEXTA::InterstitialFailEvent(), "fail");
  }

  Vexta::InterstitialMechanism& mechanism() { return *engine::FindObjectOfType<Vexta::InterstitialMechanism>(); }
  Vexta::BannerMechanism& banner() { return *Vexta::BannerMechanism::Instance(); }

  // Asks for an interstitial as the game does and, when one shows, lets it close; answers
  // who served it: P the provider, C cross-promotion, F nobody.
  std::string Serve(bool providerReady) {
    provider()->interstitialReady = providerReady;
    const int providerShows = provider()->interstitialShows;
    const int crossPromoShows = CrossPromoShows(WebViewKind::Interstitial);
    outcomes.clear();
    VEXTA::ShowInterstitial("interstitial");
    Step();
    if (provider()->interstitialShows > providerShows) {
      provider()->endOfAd.Invoke();
      return "P";
    }
    if (CrossPromoShows(WebViewKind::Interstitial) > crossPromoShows) {
      const auto ad = Last<Interstitial>(AdUnit::Interstitial);
      ad->OnDisplayResult(true);
      ad->Hide();
      Step(3);
      return outcomes == std::vector<std::string>{"close"} ? "C" : "?";
    }
    return outcomes == std::vector<std::string>{"fail"} ? "F" : "?";
  }
};


class InterstitialSequenceTest : public InterstitialMechanismTest,
                                 public testing::WithParamInterface<SequenceCase> {};

TEST_P(InterstitialSequenceTest, ServesEachShowFromTheSideThePacingPicks) {
  EXPECT_EQ(Play(GetParam(), AdUnit::Interstitial, [this](bool has) { return Serve(has); }), GetParam().served);
}

INSTANTIATE_TEST_SUITE_P(
    Pacing, InterstitialSequenceTest,
    testing::Values(
        SequenceCase{"IntervalTwoAlternatesStartingWithTheProvider", {{"YarvInterstitialInterval", "2"}}, "yyyyy", -1,
                     "PCPCP"},
        SequenceCase{"IntervalOneTakesItsTurnBeforeAnyProviderShow", {{"YarvInterstitialInterval", "1"}}, "yy", -1,
                     "CC"},
        SequenceCase{"IntervalZeroOnlyFillsInForTheProvider", {{"YarvInterstitialInterval", "0"}}, "nyn", -1, "CPC"},
        SequenceCase{"TheCapEndsCrossPromotionForTheRun",
                     {{"YarvInterstitialInterval", "0"}, {"YarvInterstitialMaxNumber", "1"}}, "nny", -1, "CFP"},
        SequenceCase{"IntervalBelowZeroNeverCrossPromotes", {{"YarvInterstitialInterval", "-1"}}, "yn", -1, "PF"},
        SequenceCase{"WithoutCrossPromotionAdsTheProviderServesTheTurn", {{"YarvInterstitialInterval", "2"}}, "yyn", 0,
                     "PPF"}),
    CaseName);

// With the provider empty, cross-promotion counts as ready only after a turn or with the switch.
TEST_F(InterstitialMechanismTest, CrossPromotionCountsAsReadyOnlyAfterATurnOrTheSwitch) {
  stock[AdUnit::Interstitial] = -1;
  Start({{"YarvInterstitialInterval", "1"}});
  provider()->interstitialReady = false;
  EXPECT_FALSE(VEXTA::IsInterstitialReady("interstitial"));
  EXPECT_EQ(Serve(false), "C");
  EXPECT_TRUE(mechanism().firstNonCPFired());
  EXPECT_TRUE(VEXTA::IsInterstitialReady("interstitial"));

  NewRun();
  Start({{"YarvInterstitialInterval", "0"}, {"CpInterstitialPossibleFirst", "TRUE"}});
  provider()->interstitialReady = false;
  EXPECT_TRUE(VEXTA::IsInterstitialReady("interstitial"));
}

// A closed cross-promotion interstitial is released and no new one is asked for until a turn
// needs one.
TEST_F(InterstitialMechanismTest, AFreshAdIsLoadedOnlyWhenATurnNeedsOne) {
  stock[AdUnit::Interstitial] = -1;
  Start({{"YarvInterstitialInterval", "2"}});
  EXPECT_EQ(Serve(true), "P");
  EXPECT_EQ(Serve(true), "C");
  EXPECT_EQ(handedOut[AdUnit::Interstitial].size(), 1u);
  EXPECT_TRUE(handedOut[AdUnit::Interstitial][0]->isDestroyed());
  EXPECT_EQ(mechanism().cpInterstitial(), nullptr);
  EXPECT_EQ(Serve(true), "P");
  EXPECT_EQ(handedOut[AdUnit::Interstitial].size(), 1u);
  EXPECT_EQ(Serve(true), "C");
  EXPECT_EQ(handedOut[AdUnit::Interstitial].size(), 2u);
}

// The banner on screen steps aside for every interstitial and comes back after it: hidden by
// the facade before a ready ad, or, for a cross-promotion ad the facade did not know would
// show, by the mechanism as a user action once it shows.
TEST_F(InterstitialMechanismTest, TheBannerStepsAsideForTheInterstitialAndComesBack) {
  struct Row {
    const char* name;
    bool providerReady;
    bool hiddenByTheMechanism;
  };
  const Row rows[] = {{"provider", true, false}, {"cross-promotion fallback", false, true}};
  stock[AdUnit::Interstitial] = -1;
  Start({{"YarvInterstitialInterval", "0"}});
  VEXTA::ShowBanner();
  ASSERT_TRUE(banner().bannerOnScreen());
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    provider()->interstitialReady = row.providerReady;
    VEXTA::ShowInterstitial("homeButton_inter");
    if (!row.providerReady) Last<Interstitial>(AdUnit::Interstitial)->OnDisplayResult(true);
    EXPECT_FALSE(banner().bannerOnScreen());
    EXPECT_EQ(mechanism().showBannerAgain(), row.hiddenByTheMechanism);
    EXPECT_EQ(banner().bannerShouldBeShowed(), !row.hiddenByTheMechanism);
    const int shows = provider()->bannerShows;
    if (row.providerReady) {
      provider()->endOfAd.Invoke();
    } else {
      Last<Interstitial>(AdUnit::Interstitial)->Hide();
    }
    Step(3);
    EXPECT_TRUE(banner().bannerOnScreen());
    EXPECT_TRUE(banner().bannerShouldBeShowed());
    EXPECT_EQ(provider()->bannerShows, shows + 1);
    EXPECT_FALSE(mechanism().showBannerAgain());
  }
}

// A show that never reports back ends as a failure after the bound (two minutes unless the
// property list says otherwise); the banner comes back and a late close is dropped.
TEST_F(InterstitialMechanismTest, ASilentShowEndsAsAFailureAfterTheBound) {
  stock[AdUnit::Interstitial] = -1;
  Start({{"YarvInterstitialInterval", "2"}});
  VEXTA::ShowBanner();
  for (const char* side : {"provider", "cross-promotion"}) {
    SCOPED_TRACE(side);
    outcomes.clear();
    VEXTA::ShowInterstitial("retry_onfail_inter");
    if (side[0] == 'c') Last<Interstitial>(AdUnit::Interstitial)->OnDisplayResult(true);
    driver.RunFor(119.5f);
    EXPECT_TRUE(outcomes.empty());
    EXPECT_FALSE(banner().bannerOnScreen());
    driver.RunFor(1.0f);
    EXPECT_EQ(outcomes, std::vector<std::string>{"fail"});
    EXPECT_TRUE(banner().bannerOnScreen());
    provider()->endOfAd.Invoke();
    Step(2);
    EXPECT_EQ(outcomes, std::vector<std::string>{"fail"});
  }
}

}  // namespace
