/*
 * Checks when tutorial hints count as done and how the pointing hand locks and releases play.
 * Completion comes either from the number of won levels or from a stored flag, and the tests move
 * the win count up and down to tell the two apart. The timing tests start a hint, change the game
 * state or grab money, and run the clock past the hint's wait to see what remains on screen.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/time.h"
#include "game/money/money.h"
#include "game/player/data_manager.h"
#include "game/screens/tutorial_ui.h"
#include "game/screens/ui_manager.h"
#include "game/tutorial/tutorial_manager.h"
#include "tests/game/support/screens_fixture.h"

namespace {

class TutorialTest : public game_testing::ScreensTest {
 protected:
  static TutorialManager& Tutorial() { return *TutorialManager::Instance; }
  static TutorialUI& Overlay() { return *UIManager::Instance->TutorialUI; }
};

TEST_F(TutorialTest, ThreeHintsAreDoneByProgressAloneAndTwoOnlyWhenStored) {
  struct Case {
    TutorialType type;
    // For example, 3 means not done at 0 to 2 wins and done from 3 on.
    int firstWonCountDone;  // -1: never by progress
  };
  const Case cases[] = {{TutorialType::FirstMoneyThrow, 1},
                        {TutorialType::FirstFlyReward, 3},
                        {TutorialType::FirstCouponThrow, 4},
                        {TutorialType::OrganizeButton, -1},
                        {TutorialType::Achievent30Seconds, -1}};
  Load(GamePlayManager::kGameScene);
  for (const Case& c : cases) {
    for (int won = 0; won <= 6; ++won) {
      SCOPED_TRACE(TutorialManager::Key(c.type) + " at won " + std::to_string(won));
      DataManager::SetCurrentLevel(won);
      // The check for a negative count is needed because every win count is at least -1, which
      // would make the stored-only hints look done.
      EXPECT_EQ(Tutorial().CheckTutorialCompleted(c.type), c.firstWonCountDone >= 0 && won >= c.firstWonCountDone);
    }
  }
  DataManager::SetCurrentLevel(6);
  Tutorial().CompleteTutorial(TutorialType::OrganizeButton);
  EXPECT_TRUE(DataManager::GetFlag("tutorialKeyOrganizeButton", false));
  EXPECT_TRUE(Tutorial().CheckTutorialCompleted(TutorialType::OrganizeButton));

  // One win already completes this hint, so completing it again has nothing to add.
  DataManager::SetCurrentLevel(1);
  Tutorial().CompleteTutorial(TutorialType::FirstMoneyThrow);
  EXPECT_FALSE(DataManager::GetFlag("tutorialKeyFirstMoneyThrow", false)) << "a hint done by progress stores nothing";

  // Zero wins is below the four this hint needs, so only the stored flag can make it done. The
  // money hint stays open at the same count, which shows that its earlier completion left no
  // trace.
  DataManager::SetCurrentLevel(0);
  Tutorial().CompleteTutorial(TutorialType::FirstCouponThrow);
  EXPECT_TRUE(Tutorial().CheckTutorialCompleted(TutorialType::FirstCouponThrow)) << "completed before its levels: done for good";
  EXPECT_FALSE(Tutorial().CheckTutorialCompleted(TutorialType::FirstMoneyThrow));
}

TEST_F(TutorialTest, ANewPlayersMoneyHandLocksPlayForTheWaitAndGrabbingABillEndsItForGood) {
  Load(GamePlayManager::kGameScene);
  // The handler is copied before the hook is replaced, so the wrapper can still run it and then
  // record the state it leaves behind.
  auto start = Hooks().tutorial.start;
  float startedAt = -1;
  GameState stateThen = GameState::idle;
  Hooks().tutorial.start.Install([&](engine::Transform* from, engine::Transform* to) {
    start(from, to);
    startedAt = engine::Time::time();
    stateThen = GamePlay().gameState;
  });
  ASSERT_TRUE(driver.RunUntil([&] { return startedAt >= 0; }, 30.0f)) << "the start money brings the hand";
  EXPECT_EQ(stateThen, GameState::start) << "locked while the hand waits";
  EXPECT_FALSE(Shown(Overlay().hand.get()));
  ASSERT_TRUE(driver.RunUntil([&] { return Shown(Overlay().hand.get()); }, 2.0f));
  // The hand must appear between 0.75 and 0.85 seconds after the hook ran.
  EXPECT_NEAR(engine::Time::time() - startedAt, 0.8f, 0.05f);
  EXPECT_EQ(GamePlay().gameState, GameState::idle);
  EXPECT_TRUE(Shown(Overlay().bg.get()));
  const glm::vec3 first = Overlay().hand->position();
  driver.RunFor(0.5f);
  EXPECT_NE(Overlay().hand->position(), first) << "the hand moves toward the basket";

  Table().PruneLists();
  ASSERT_FALSE(Table().endMoneys.empty());
  Table().endMoneys.front()->OnMoneySelected();
  EXPECT_FALSE(Shown(Overlay().hand.get()));
  EXPECT_FALSE(Shown(Overlay().bg.get()));
  EXPECT_TRUE(DataManager::GetFlag("tutorialKeyFirstMoneyThrow", false));
}

// Both halves run one second, longer than the 0.8 second wait, so a delayed unlock would have
// happened by the time the state is checked.
TEST_F(TutorialTest, AHintsPauseNeverReopensPlayThatSomethingElseDecidedMeanwhile) {
  DataManager::SetCurrentLevel(1);
  StartLevel();
  engine::Transform* piece = Table().endMoneys.front()->transform();
  Tutorial().StartTutorial(piece, Basket().transform());
  EXPECT_EQ(GamePlay().gameState, GameState::start);
  // The level is lost while the hint still holds the state at start, so the end of the wait must
  // not put it back to idle.
  GamePlay().LevelFailed();
  driver.RunFor(1.0f);
  EXPECT_EQ(GamePlay().gameState, GameState::end) << "the lost level stays decided";
  EXPECT_FALSE(Shown(Overlay().hand.get())) << "and its hint is over";

  StartLevel();
  GamePlay().ChangeGameState(GameState::idle);
  Tutorial().StartTutorialWithoutGameState(Table().endMoneys.front()->transform(), Basket().transform());
  // Here the lock comes from outside the hint, so the hand appears but the state has to stay at
  // start.
  GamePlay().ChangeGameState(GameState::start);
  driver.RunFor(1.0f);
  EXPECT_EQ(GamePlay().gameState, GameState::start) << "a hint without a lock unlocks nothing";
  EXPECT_TRUE(Shown(Overlay().hand.get()));
}

}  // namespace
