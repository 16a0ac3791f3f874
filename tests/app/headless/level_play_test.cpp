/*
 * Plays whole levels through the scripted player and checks two things against each other: the
 * report the player returns and the state the game is left in. The fixture loads the game scene
 * first, so a test body begins with a level open. A win or loss is then handed to LoadMainMenu,
 * and a Step follows before the stored progress is read. The tests cover a win, a loss for lack of
 * money, and a run of five wins in which each level opens on the progress of the one before.
 */
#include <gtest/gtest.h>

#include <numeric>
#include <vector>

#include "app/headless/scripted_player.h"
#include "game/gameplay/bucket.h"
#include "game/gameplay/bucket_manager.h"
#include "game/gameplay/data_manager.h"
#include "game/gameplay/level_hooks.h"
#include "game/gameplay/level_manager.h"
#include "tests/game/support/game_fixture.h"

namespace {

using headless::LevelOutcome;
using headless::LevelReport;
using headless::ScriptedPlayer;

// The game booted as the headless runner boots it, played by the scripted player.
class LevelPlayTest : public game_testing::GameTest {
 protected:
  LevelPlayTest() { engine.LoadFirstScene(GamePlayManager::kGameScene); }

  // Plays the open level to its end and leaves it as its end screens would.
  LevelReport PlayAndLeave() {
    LevelReport report = player.PlayLevel();
    GamePlayManager::Instance->LoadMainMenu(report.outcome == LevelOutcome::Won);
    GamePlayManager::LoadGame();
    Step();
    return report;
  }

  // Built from the base fixture's driver, which exists by then because bases are constructed
  // before members. The constructor body that loads the scene runs after both.
  ScriptedPlayer player{driver};
};

TEST_F(LevelPlayTest, TheFirstLevelIsWonThroughThePointerAndItsProgressStored) {
  int ends = 0;
  // The handle has to be kept in a local: the subscription ends with it, and the count would stay
  // at 0.
  engine::Subscription end = GamePlayManager::Instance->OnLevelEnd.Subscribe([&ends](bool) { ++ends; });
  const LevelReport report = player.PlayLevel();
  EXPECT_EQ(report.outcome, LevelOutcome::Won);
  EXPECT_EQ(report.level, "Level_1");
  ASSERT_EQ(report.baskets.size(), 3u);
  EXPECT_EQ(report.boughtCount, 3);
  for (const headless::BasketReport& basket : report.baskets) {
    EXPECT_TRUE(basket.bought) << basket.item;
    const float paid = std::accumulate(basket.paid.begin(), basket.paid.end(), 0.0f);
    const float change = std::accumulate(basket.change.begin(), basket.change.end(), 0.0f);
    EXPECT_NEAR(paid - change, basket.price, 0.006f) << basket.item << ": what stays in the basket is its price";
  }
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(GamePlayManager::Instance->gameState, GameState::end);
  EXPECT_EQ(log.Count(engine::LogType::Error) + log.Count(engine::LogType::Exception), 0);

  // Copied by value, so the sold items can still be checked after the menu has been loaded.
  const std::vector<const Item*> sold = GamePlayManager::Instance->basketItems;
  GamePlayManager::Instance->LoadMainMenu(true);
  Step();
  EXPECT_EQ(DataManager::CurrentLevel(), 1);
  for (const Item* item : sold) EXPECT_TRUE(item->IsUnlock()) << item->itemName;
}

TEST_F(LevelPlayTest, ALevelWithTooLittleMoneyIsLostWhenTheLastPieceIsPaidIn) {
  // Three dear items, one bill and a coupon: the spawn list is not topped up.
  Level poor = *root().Levels()[18];
  // Changes go to a local copy, which leaves the shared level list as the other tests expect it.
  poor.automaticSpawnMoney = false;
  poor.moneySpawnList = {{5, 1}};
  poor.couponSpawnList = {{engine::Template("Models/Coupons/TenPercent"), 1}};
  // The manager gets the address of the local, so the copy must stay alive while the level is
  // played.
  LevelManager::Instance->level = &poor;
  int failPanels = 0;
  LevelHooks::Current().endScreens.initializeFailUI = [&failPanels] { ++failPanels; };
  const LevelReport report = player.PlayLevel();
  EXPECT_EQ(report.outcome, LevelOutcome::Failed);
  EXPECT_EQ(report.boughtCount, 0);
  // The fail screen gets 2.1 s to open. Expecting exactly one also catches a second opening.
  driver.RunFor(2.1f);
  EXPECT_EQ(failPanels, 1);

  GamePlayManager::Instance->LoadMainMenu(false);
  Step();
  EXPECT_EQ(engine.activeSceneName(), GamePlayManager::kGameScene) << "a lost level is played again";
  // A loss leaves the level index at 0 but still counts as a play.
  EXPECT_EQ(DataManager::CurrentLevel(), 0);
  EXPECT_EQ(DataManager::PlayerPlayCount(), 1);
}

TEST_F(LevelPlayTest, TheFirstFiveLevelsArePlayedToAWin) {
  for (int level = 0; level < 5; ++level) {
    const LevelReport report = PlayAndLeave();
    EXPECT_EQ(report.outcome, LevelOutcome::Won) << report.level;
    EXPECT_EQ(report.level, root().Levels()[static_cast<std::size_t>(level)]->id());
    EXPECT_EQ(report.boughtCount, static_cast<int>(report.baskets.size()));
    // Indexes start at 0, so winning level 0 stores 1, and the next round then opens that level.
    EXPECT_EQ(DataManager::CurrentLevel(), level + 1);
  }
  EXPECT_EQ(log.Count(engine::LogType::Error) + log.Count(engine::LogType::Exception), 0);
}

}  // namespace
