/*
 * Exercises the pickups that fly in during a level: when they come, what a granted, skipped or
 * failed ad does, and the sale timer and cash rain they can start. PlayWith starts a level with
 * one kind of pickup and a 3 s wait. The spawner's list keeps closed pickups, so its size counts
 * those that have come since it was last cleared and its last entry is the newest. The tests tap
 * that newest one, fire the ad result by hand and then look at the table, the baskets or the next
 * wait.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/lifetime.h"
#include "game/baskets/bucket_manager.h"
#include "game/player/data_manager.h"
#include "game/screens/event_reward.h"
#include "game/screens/event_reward_ui.h"
#include "game/screens/flying_reward.h"
#include "game/screens/flying_reward_ui.h"
#include "game/screens/hud_templates.h"
#include "game/screens/ui_manager.h"
#include "game/tools/touch_manager.h"
#include "game/tutorial/tutorial_manager.h"
#include "tests/game/support/screens_fixture.h"

namespace {

class FlyingRewardsTest : public game_testing::ScreensTest {
 protected:
  // A level whose only pickup is `pickup`, coming 3 s after the wait starts.
  void PlayWith(const char* pickup) {
    StartLevel([pickup](Level& level) {
      // The flag alone brings nothing: the list has to hold a pickup as well, which the last test
      // checks.
      level.isFlyingReward = true;
      level.flyingRewardActivatingTime = 3;
      level.flyingRewardList = {FlyingRewardList{engine::Template(pickup)}};
      level.discountForAllItemsDurationTime = 30;
      level.discountPercentage = 50;
    });
    ads->rewardedReady = true;
    // The wait for the scene's own level is over; the test's level starts its own.
    for (const auto& pickup : Spawner().flyingRewardObjects) engine::Destroy(pickup.get());
    // Emptied before the close, so the list holds no destroyed pickup when the close starts the
    // wait afresh, and the count begins at 0.
    Spawner().flyingRewardObjects.clear();
    Spawner().CloseAllFlyingRewards();
  }

  static FlyingRewardUI& Spawner() { return *FlyingRewardUI::Instance; }
  // Null until a pickup has come since the list was last cleared.
  static engine::GameObject* Pickup() {
    return Spawner().flyingRewardObjects.empty() ? nullptr : Spawner().flyingRewardObjects.back().get();
  }
  // The newest pickup, once its flight has brought it onto the screen.
  void TapPickup() {
    driver.RunFor(1.5f);
    Tap(Pickup());
  }
  // Closed pickups count too, so waiting for the second one takes 2, not 1.
  bool RunUntilPickup(std::size_t count) {
    return driver.RunUntil([count] { return Spawner().flyingRewardObjects.size() >= count; }, 20.0f);
  }
};

TEST_F(FlyingRewardsTest, AGrantedMoneyPickupThrowsItsRewardOntoTheTableAndNoOtherPickupComes) {
  PlayWith(HudTemplates::CashBag);
  // Just short of the level's 3 s wait.
  driver.RunFor(2.9f);
  EXPECT_EQ(Pickup(), nullptr) << "the pickup waits the level's time";
  ASSERT_TRUE(RunUntilPickup(1));
  EXPECT_TRUE(Spawner().isFlyingRewardActive);
  auto* pickup = Pickup()->GetComponent<FlyingReward>();
  ASSERT_NE(pickup->AdIcon.get(), nullptr);
  EXPECT_EQ(pickup->AdIcon->sprite(), GamePlay().GetAdIcon());
  // Pruned before both counts, so the two sizes can be compared.
  Table().PruneLists();
  const std::size_t rewards = Table().endRewards.size();

  TapPickup();
  EXPECT_EQ(Asked("flying_reward"), 1) << "the press and the click ask once";
  EXPECT_TRUE(FeskTools::TouchManager::Instance->isActive) << "the table's touch is back on";
  ads->videoSuccess.Invoke();
  EXPECT_FALSE(Shown(pickup));
  EXPECT_FALSE(Spawner().isFlyingRewardActive);
  Table().PruneLists();
  EXPECT_EQ(Table().endRewards.size(), rewards + 1);

  // More than three times the wait, so a further pickup would have shown up by now.
  driver.RunFor(10.0f);
  EXPECT_EQ(Spawner().flyingRewardObjects.size(), 1u);
}

TEST_F(FlyingRewardsTest, AFailedOrSkippedPickupGivesNothingAndAnUntappedOneBringsTheNext) {
  struct Case {
    const char* what;
    bool skip;
  };
  // Both answers have to end alike: the pickup goes, the table gains nothing and no other pickup
  // follows.
  for (const Case c : {Case{"skipped", true}, Case{"failed", false}}) {
    SCOPED_TRACE(c.what);
    PlayWith(HudTemplates::CashBag);
    ASSERT_TRUE(RunUntilPickup(1));
    Table().PruneLists();
    const std::size_t rewards = Table().endRewards.size();
    TapPickup();
    c.skip ? ads->videoCancel.Invoke() : ads->videoFail.Invoke();
    EXPECT_FALSE(Shown(Pickup()));
    Table().PruneLists();
    EXPECT_EQ(Table().endRewards.size(), rewards);
    driver.RunFor(12.0f);
    EXPECT_EQ(Spawner().flyingRewardObjects.size(), 1u);
  }

  PlayWith(HudTemplates::CashBag);
  ASSERT_TRUE(RunUntilPickup(1));
  // The next wait begins when this flight ends, so 0.1 s later the count is still 1.
  driver.RunFor(FlyingPickup::kFlightSeconds + 0.1f);
  EXPECT_EQ(Spawner().flyingRewardObjects.size(), 1u) << "the next one waits again";
  ASSERT_TRUE(RunUntilPickup(2));
}

TEST_F(FlyingRewardsTest, TheSecondChanceClosesThePickupsAndStartsTheWaitAgain) {
  PlayWith(HudTemplates::CashBag);
  ASSERT_TRUE(RunUntilPickup(1));
  engine::GameObject* first = Pickup();
  driver.RunFor(1.0f);
  Spawner().CloseAllFlyingRewards();
  EXPECT_FALSE(first->activeSelf());
  EXPECT_FALSE(Spawner().isFlyingRewardActive);
  // The close restarts the full 3 s, so after 2.9 s nothing new may have come, even though the
  // first pickup had already been flying for a second.
  driver.RunFor(2.9f);
  EXPECT_EQ(Spawner().flyingRewardObjects.size(), 1u);
  ASSERT_TRUE(RunUntilPickup(2));
  // If the old wait still ran beside the new one, a third pickup would come within this time.
  driver.RunFor(3.1f);
  EXPECT_EQ(Spawner().flyingRewardObjects.size(), 2u) << "one wait at a time";
}

TEST_F(FlyingRewardsTest, AGrantedSalePickupDiscountsEveryBasketWhileItsTimerCountsDown) {
  PlayWith(HudTemplates::BlackFriday);
  EventRewardUI& timer = *EventRewardUI::Instance;
  // Before the sale the label shows the plain duration; it changes to minutes and seconds once the
  // timer runs.
  EXPECT_EQ(TextOf(timer.discountEventTimeTxt.get()), "30");
  ASSERT_TRUE(RunUntilPickup(1));
  TapPickup();
  ads->videoSuccess.Invoke();
  EXPECT_TRUE(BucketManager::Instance->isDiscountForAllItems);
  Step();
  EXPECT_EQ(TextOf(timer.discountEventTimeTxt.get()), "00:30");
  driver.RunFor(0.6f);
  // The label's parent is what slides in, so its position is compared with the active one after
  // 0.6 s.
  EXPECT_NEAR(timer.discountEventTimeTxt->transform()->parent()->position().x, timer.activePos->position().x, 1.0f);

  timer.DiscountForAllITemButtonClick();
  // Together with the 0.6 s above this passes the sale's 30 s and leaves time for the label to
  // slide out again.
  driver.RunFor(30.0f);
  EXPECT_TRUE(timer.discounEventTimeLock);
  EXPECT_FALSE(BucketManager::Instance->isDiscountForAllItems);
  EXPECT_NEAR(timer.discountEventTimeTxt->transform()->parent()->position().x, timer.deactivePos->position().x, 1.0f);
}

TEST_F(FlyingRewardsTest, TheDiscountTimeReadsUpToTheNextWholeSecond) {
  struct Case {
    float left;
    const char* text;
  };
  // The expected texts follow the whole seconds plus one: 29.98 gives 29 + 1 = 30, and an exact 75
  // gives 76, which reads 01:16. A time just below zero rounds down to -1 and so reads 00:00.
  for (const Case& c : {Case{59.4f, "01:00"}, Case{0.2f, "00:01"}, Case{29.98f, "00:30"}, Case{75.0f, "01:16"},
                        Case{-0.01f, "00:00"}}) {
    EXPECT_EQ(EventRewardUI::TimeText(c.left), c.text) << c.left;
  }
}

TEST_F(FlyingRewardsTest, OnTheCashRainLessonAFreePickupLocksTheTableUntilTakenAndThenRains) {
  // Has to be stored before StartLevel, which then plays the lesson's level.
  DataManager::SetCurrentLevel(FlyingRewardUI::kTutorialLevel);
  StartLevel();
  ASSERT_EQ(Spawner().flyingRewardObjects.size(), 1u) << "the free pickup comes with the start money";
  // Play stays in the start state until the pickup is taken; the tap below moves it to idle.
  EXPECT_EQ(GamePlay().gameState, GameState::start);
  auto* free = Pickup()->GetComponent<EventReward>();
  ASSERT_TRUE(free->isTutorial);
  Table().PruneLists();
  const std::size_t pieces = Table().endMoneys.size();

  Tap(free);
  // The sum covers both placements the pickup could have asked for, so 0 rules out either.
  EXPECT_EQ(Asked("cash_rain_reward") + Asked(EventReward::kDefaultPlacement), 0) << "the lesson's pickup is free";
  EXPECT_EQ(GamePlay().gameState, GameState::idle);
  EXPECT_FALSE(Shown(&Spawner()));
  EXPECT_TRUE(DataManager::GetFlag(TutorialManager::Key(TutorialType::FirstFlyReward), false));
  driver.RunFor(5.0f);
  Table().PruneLists();
  EXPECT_GT(Table().endMoneys.size(), pieces) << "the cash rain came";
}

TEST_F(FlyingRewardsTest, ALevelWithoutPickupsShowsNone) {
  // Covers both ways to have no pickups: the flag off, and the flag on with an empty list.
  for (bool on : {false, true}) {
    StartLevel([on](Level& level) {
      level.isFlyingReward = on;
      level.flyingRewardList.clear();
    });
    Spawner().CloseAllFlyingRewards();
    Spawner().flyingRewardObjects.clear();
    // Long enough for several of the 3 s waits used above.
    driver.RunFor(15.0f);
    EXPECT_TRUE(Spawner().flyingRewardObjects.empty());
  }
}

}  // namespace
