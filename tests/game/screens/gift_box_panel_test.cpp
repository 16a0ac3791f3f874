/*
 * Checks the gift box panel shown after a won level: how far the box fills, which buttons follow
 * and what each way out leaves stored. Open writes the won levels and the box step, starts the
 * level and lets the panel play its fill. The first test compares the text before and after the
 * fill; the second goes through the offers and checks the box, its index, the interstitial and the
 * return home. Both walk through tables of cases, so stored values are set again for every case.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game/services/ad_placements.h"
#include "tests/game/support/chain_fixture.h"

namespace {

namespace Placements = Halvork::AdPlacements;

class GiftBoxPanelTest : public game_testing::ChainTest {
 protected:
  // Opens the panel after `won` won levels with the stored step `step`.
  void Open(int won, int step) {
    // Both values are stored before the level starts, so the panel works from them.
    DataManager::SetCurrentLevel(won);
    DataManager::SetGiftBoxProgress(step);
    StartChainLevel();
    End().InitializeGiftBoxUI();
    // Read before any time passes, so it holds the percentage that the fill starts from.
    first = TextOf(GiftPanel().giftBoxProgressTxt.get());
    // Long enough for the fill to finish and for the delayed decline or continue button to appear.
    driver.RunFor(2.2f);
  }
  std::string first;
};

TEST_F(GiftBoxPanelTest, TheFirstBoxFillsInTwoWonLevelsAndLaterOnesInThree) {
  struct Case {
    int won, step;
    const char* from;
    const char* to;
    int stepAfter;
    const char* offer;
  };
  // Two levels per box give steps of 50, three give 33, 66 and 100. The second row starts at 50
  // although its stored step is 0, so the first box goes by the won levels. A full box sets the
  // step back to 0.
  const Case cases[] = {
      {0, 0, "0", "% 50", 1, "GiftBoxContinueAfterClaimButton"},
      {1, 0, "50", "% 100", 0, "GiftBoxRewardButton"},
      {2, 0, "0", "% 33", 1, "GiftBoxGetNowButton"},
      {3, 1, "33", "% 66", 2, "GiftBoxGetNowButton"},
      {4, 2, "66", "% 100", 0, "GiftBoxRewardButton"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.won);
    Open(c.won, c.step);
    EXPECT_EQ(first, c.from);
    EXPECT_EQ(TextOf(GiftPanel().giftBoxProgressTxt.get()), c.to);
    EXPECT_EQ(GamePlay().giftBoxProcessCurrent, c.stepAfter);
    std::vector<std::string> shown;
    // The offers stand before the buttons that may follow them, so the first one shown is the main
    // offer.
    for (const auto& button : {GiftPanel().giftBoxRewardButton, GiftPanel().giftBoxNoThanksButton, GiftPanel().giftBoxGetNowRewardButton,
                               GiftPanel().giftBoxContinueButton, GiftPanel().giftBoxContinueAfterClaimButton}) {
      if (Shown(button.get())) shown.push_back(button->name());
    }
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.front(), c.offer);
    EXPECT_EQ(shown.size(), c.won == 0 ? 1u : 2u) << "the decline or continue follows a second later";
  }
}

TEST_F(GiftBoxPanelTest, OffersUnlockAndAdvanceTheBoxOrLeaveWithAnInterstitial) {
  struct Case {
    const char* what;
    int won, step;
    std::function<void()> act;
    bool unlocked;
    int indexAfter;
    int interstitials;
  };
  // Builds an action from a pointer to a member, so the panel's button is looked up when the case
  // runs and not when the table is made.
  auto tap = [this](engine::Ref<engine::GameObject> EndGiftBoxUI::*button) {
    return [this, button] { Tap((GiftPanel().*button).get()); };
  };
  // A full box moves the index on even when declined, but unlocks only when claimed. Watching the
  // get-now ad fills a box from 66 to 100 and counts as a claim. A claim leaves without an
  // interstitial; declining or skipping asks for one.
  const Case cases[] = {
      {"full box declined", 4, 2, tap(&EndGiftBoxUI::giftBoxNoThanksButton), false, 1, 1},
      {"full box claimed",
       4, 2,
       [this] {
         Tap(GiftPanel().giftBoxRewardButton.get());
         ads->videoSuccess.Invoke();
         ASSERT_TRUE(RunUntilShown(GiftPanel().giftBoxContinueAfterClaimButton, 2.0f));
         Tap(GiftPanel().giftBoxContinueAfterClaimButton.get());
       },
       true, 1, 0},
      {"get-now declined", 3, 1, tap(&EndGiftBoxUI::giftBoxContinueButton), false, 0, 1},
      {"get-now skipped",
       3, 1,
       [this] {
         Tap(GiftPanel().giftBoxGetNowRewardButton.get());
         ads->videoCancel.Invoke();
       },
       false, 0, 1},
      {"get-now watched",
       3, 1,
       [this] {
         Tap(GiftPanel().giftBoxGetNowRewardButton.get());
         ads->videoSuccess.Invoke();
         ASSERT_TRUE(RunUntilShown(GiftPanel().giftBoxContinueAfterClaimButton, 3.0f));
         EXPECT_EQ(TextOf(GiftPanel().giftBoxProgressTxt.get()), "% 100");
         Tap(GiftPanel().giftBoxContinueAfterClaimButton.get());
       },
       true, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // An earlier case may have advanced the index and unlocked this box, so both are put back
    // before the panel opens.
    DataManager::SetGiftBoxIndex(0);
    const GiftBox& box = *root().GiftBoxList().front();
    box.SetIsUnlock(false);
    Open(c.won, c.step);
    ads->interstitialReady = true;
    c.act();
    EXPECT_EQ(box.IsUnlock(), c.unlocked);
    EXPECT_EQ(DataManager::GiftBoxIndex(), c.indexAfter);
    EXPECT_EQ(ads->Count("IsInterstitialReady " + std::string(Placements::Interstitial)), c.interstitials);
    EXPECT_TRUE(WentHome());
    // The next case counts its interstitial requests from zero.
    ads->calls.clear();
  }
}

}  // namespace
