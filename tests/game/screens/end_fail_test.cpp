/*
 * Checks the panel that a lost level opens: a nine-second offer of more cash for a rewarded ad,
 * limited to one per play, and a retry. SetUp starts a level and loses it, so each test begins
 * with the panel open. Lose can be called again once a second chance has brought play back. Ad
 * results are fired by hand on the scripted ads.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/scene_manager.h"
#include "game/player/data_manager.h"
#include "game/screens/end_fail_ui.h"
#include "game/screens/flying_reward_ui.h"
#include "game/screens/ui_game_end.h"
#include "game/screens/ui_game_play.h"
#include "game/screens/ui_manager.h"
#include "game/services/ad_placements.h"
#include "tests/game/support/screens_fixture.h"

namespace {

using Halvork::AdPlacements::AddMoreCash;

// A level lost with an empty table; the fail panel opens 2 s later.
class EndFailTest : public game_testing::ScreensTest {
 protected:
  // Also called from a test body to lose a fresh level between cases; it sets rewardedReady again
  // because the case without an ad turns it off.
  void SetUp() override {
    StartLevel();
    ads->rewardedReady = true;
    Lose();
  }

  void Lose() {
    // Clearing while money is still being spawned could leave new pieces on the table, and the
    // fail check needs it empty.
    ASSERT_TRUE(driver.RunUntil([] { return !MoneySpawner::Instance->isSpawning; }, 10.0f));
    ClearTable();
    Table().CheckFailGame();
    ASSERT_EQ(GamePlay().gameState, GameState::end);
    driver.RunFor(2.05f);
  }

  // Has to find the panel while it is hidden too, since tests dereference it to check that it has
  // closed.
  EndFailUI& Panel() const { return *engine::FindObjectOfType<EndFailUI>(true); }
};

TEST_F(EndFailTest, TheOfferCountsDownNineSecondsAndThenShrinksAway) {
  ASSERT_TRUE(Shown(&Panel()));
  // Ten readings in all: the starting 9 and one after each of nine seconds.
  std::vector<std::string> shown{TextOf(Panel().timerTxt.get())};
  for (int second = 0; second < 9; ++second) {
    driver.RunFor(1.0f);
    shown.push_back(TextOf(Panel().timerTxt.get()));
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"9", "8", "7", "6", "5", "4", "3", "2", "1", "0"}));
  EXPECT_NEAR(Panel().timerFillImg->fillAmount(), 0.0f, 1e-4f);
  driver.RunFor(0.6f);
  EXPECT_NEAR(Panel().addMoreCashButton->transform()->localScale().x, 0.0f, 1e-4f);

  // The shrunken button is bypassed, so the handler itself has to refuse the late request.
  Panel().OnAddCashRewardButtonClick();
  EXPECT_EQ(Asked(AddMoreCash), 0) << "the offer is over once the count-down shows 0";
}

TEST_F(EndFailTest, OneSecondChancePerPlayRefillsTheTableAndReopensPlay) {
  // A bare object registered as a pickup is enough to see whether the second chance closes the
  // running ones.
  engine::GameObject* pickup = engine::GameObject::Create("Pickup");
  FlyingRewardUI::Instance->flyingRewardObjects.emplace_back(pickup);
  EXPECT_FALSE(Shown(UIManager::Instance->UIGamePlay.get()));
  Tap(Panel().addMoreCashButton.get());
  Tap(Panel().addMoreCashButton.get());
  EXPECT_EQ(Asked(AddMoreCash), 1) << "a second tap asks nothing";
  ads->videoSuccess.Invoke();
  EXPECT_FALSE(Shown(&Panel()));
  EXPECT_TRUE(Shown(UIManager::Instance->UIGamePlay.get())) << "the HUD is back";
  EXPECT_FALSE(Shown(UIManager::Instance->UIGameEnd.get()));
  EXPECT_FALSE(pickup->activeSelf()) << "the pickups start over";
  EXPECT_EQ(GamePlay().gameState, GameState::idle);
  ASSERT_TRUE(driver.RunUntil([this] { return !Table().endMoneys.empty(); }, 3.0f)) << "the pipe brings fresh money";

  Lose();
  ASSERT_TRUE(Shown(&Panel())) << "a second loss opens the panel again";
  EXPECT_EQ(TextOf(Panel().timerTxt.get()), "9");
  Panel().OnAddCashRewardButtonClick();
  // The count covers the whole test, so it staying at 1 means that the second loss asked for no
  // ad.
  EXPECT_EQ(Asked(AddMoreCash), 1) << "only retry is left in this play";
}

TEST_F(EndFailTest, ADeclinedOrFailedSecondChanceAndTheRetryPlayTheLevelAgain) {
  struct Case {
    const char* what;
    std::function<void()> act;
    int interstitials;
  };
  const Case cases[] = {
      {"skipped ad", [this] { Tap(Panel().addMoreCashButton.get()); ads->videoCancel.Invoke(); }, 0},
      {"no ad ready", [this] { ads->rewardedReady = false; Tap(Panel().addMoreCashButton.get()); }, 0},
      {"retry", [this] { ads->interstitialReady = true; Tap(Panel().retryButton.get()); }, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Both counters keep growing through the loop, so each case is measured against its own
    // starting values.
    const int plays = DataManager::PlayerPlayCount();
    const int interstitials = ads->Count("IsInterstitialReady retry_onfail_inter");
    c.act();
    EXPECT_EQ(DataManager::PlayerPlayCount(), plays + 1);
    EXPECT_EQ(ads->Count("IsInterstitialReady retry_onfail_inter") - interstitials, c.interstitials);
    EXPECT_EQ(DataManager::CurrentLevel(), 0) << "a lost level is played again";
    Step();
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name, GamePlayManager::kGameScene);
    SetUp();
  }
}

}  // namespace
