/*
 * Plays whole levels through the scripted player against a booted game scene and checks both the
 * player's report and the game's own state afterwards. The fixture binds simulated ads, then loads
 * the scene; the tests either play the level that is open or point the level manager at an altered
 * copy first. A finished level is left through the main menu, which moves progress on after a win,
 * while a lost one goes on through the chain player, by second chance or retry. Player, chain and
 * ads are shared within a test, so each step continues from the state the last one left.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <numeric>
#include <vector>

#include "app/headless/chain_player.h"
#include "app/headless/scripted_player.h"
#include "game/baskets/bucket.h"
#include "game/baskets/bucket_manager.h"
#include "game/level/level_hooks.h"
#include "game/level/level_manager.h"
#include "game/player/data_manager.h"
#include "tests/app/headless/simulated_ads.h"
#include "tests/game/support/game_fixture.h"

namespace {

using headless::LevelOutcome;
using headless::LevelReport;
using headless::ScriptedPlayer;

// The game booted as the headless runner boots it, played by the scripted player, with every
// rewarded ad watched to its end.
class LevelPlayTest : public game_testing::GameTest {
 protected:
  // The ads are bound before the scene loads, so code that runs during loading already finds them.
  LevelPlayTest() {
    Halvork::IAdsFacade::Bind(ads);
    engine.LoadFirstScene(GamePlayManager::kGameScene);
  }
  // The binding is static and would otherwise carry over into the next test.
  ~LevelPlayTest() override { Halvork::IAdsFacade::Bind(nullptr); }

  // Plays the open level to its end and leaves it as its end screens would.
  LevelReport PlayAndLeave() {
    LevelReport report = player.PlayLevel();
    // The flag tells the game whether the level was won; leaving and reloading are followed by a
    // step so that the next call starts on the new scene.
    GamePlayManager::Instance->LoadMainMenu(report.outcome == LevelOutcome::Won);
    GamePlayManager::LoadGame();
    Step();
    return report;
  }

  std::shared_ptr<headless::SimulatedAds> ads = std::make_shared<headless::SimulatedAds>();
  ScriptedPlayer player{driver};
  // Built from the driver, the player and the ads, so it has to be declared after them.
  headless::ChainPlayer chain{driver, player, ads};
};

TEST_F(LevelPlayTest, TheFirstLevelIsWonThroughThePointerAndItsBasketsReportWhatTheyDid) {
  int ends = 0;
  engine::Subscription end = GamePlayManager::Instance->OnLevelEnd.Subscribe([&ends](bool) { ++ends; });
  const LevelReport report = player.PlayLevel();
  EXPECT_EQ(report.outcome, LevelOutcome::Won);
  EXPECT_EQ(report.level, "Level_1");
  EXPECT_EQ(report.kind, "level");
  ASSERT_EQ(report.baskets.size(), 3u);
  EXPECT_EQ(report.boughtCount, 3);
  for (const headless::BasketReport& basket : report.baskets) {
    EXPECT_TRUE(basket.bought) << basket.item;
    EXPECT_TRUE(basket.changeDealt) << basket.item;
    EXPECT_FALSE(basket.pieces.empty()) << basket.item;
    // Covered to the cent, as the basket counts it: sums of float values may fall a hair short.
    EXPECT_GE(basket.paid, basket.asked - 0.005f) << basket.item;
    // The 0.0f start value makes the sum a float; an integer 0 would cut off the cents at each
    // addition.
    const float change = std::accumulate(basket.change.begin(), basket.change.end(), 0.0f);
    // For example, 10.00 paid for 7.25 asked with 2.75 in change leaves 7.25.
    EXPECT_NEAR(basket.paid - change, basket.asked, 0.006f) << basket.item << ": what stays in the basket is its price";
    EXPECT_FALSE(basket.ChangeWrong()) << basket.item;
  }
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(GamePlayManager::Instance->gameState, GameState::end);
  EXPECT_EQ(log.Count(engine::LogType::Error) + log.Count(engine::LogType::Exception), 0);

  // Copied before the menu loads, so the check below doesn't depend on what leaving does to the
  // game's list.
  const std::vector<const Item*> sold = GamePlayManager::Instance->basketItems;
  GamePlayManager::Instance->LoadMainMenu(true);
  Step();
  EXPECT_EQ(DataManager::CurrentLevel(), 1);
  for (const Item* item : sold) EXPECT_TRUE(item->IsUnlock()) << item->itemName;
}

TEST_F(LevelPlayTest, ACouponIsReportedAsACouponAndThePriceItLeavesIsWhatTheBasketAsks) {
  // A copy, so the shared level stays as it is; the manager is given its address, so it must live
  // as long as the level is played.
  Level couponed = *root().Levels()[3];
  ASSERT_TRUE(couponed.automaticSpawnMoney);
  couponed.couponSpawnList = {{engine::Template("Models/Coupons/TwentyFivePercent"), 1}};
  LevelManager::Instance->level = &couponed;
  const LevelReport report = player.PlayLevel();
  ASSERT_EQ(report.outcome, LevelOutcome::Won);
  int coupons = 0;
  for (const headless::BasketReport& basket : report.baskets) {
    const bool couponed = std::find(basket.pieces.begin(), basket.pieces.end(), "coupon 25%") != basket.pieces.end();
    if (!couponed) continue;
    ++coupons;
    // Strictly less: a 25% coupon on a price of 8.00 would leave 6.00 to ask.
    EXPECT_LT(basket.asked, basket.price) << basket.item;
    EXPECT_FALSE(basket.ChangeWrong()) << basket.item;
  }
  // One coupon was put in the spawn list, and this count also fails the test if the loop skipped
  // every basket.
  EXPECT_EQ(coupons, 1);
}

TEST_F(LevelPlayTest, ALostLevelTakesItsSecondChanceAndIsPlayedOnToItsEnd) {
  // Three dear items, one bill and a coupon: the spawn list is not topped up.
  Level poor = *root().Levels()[18];
  poor.automaticSpawnMoney = false;
  poor.moneySpawnList = {{5, 1}};
  poor.couponSpawnList = {{engine::Template("Models/Coupons/TenPercent"), 1}};
  LevelManager::Instance->level = &poor;
  LevelReport report = player.PlayLevel();
  EXPECT_EQ(report.outcome, LevelOutcome::Lost);
  EXPECT_EQ(report.boughtCount, 0);

  // The panel's rewarded refill pays five times what is left.
  ASSERT_TRUE(chain.TakeSecondChance());
  EXPECT_EQ(chain.steps().front(), "fail panel: more cash with an ad");
  // The same report is carried on, so its outcome turns from lost to won and its bought count
  // rises from 0.
  player.PlayOn(report);
  EXPECT_EQ(report.outcome, LevelOutcome::Won);
  EXPECT_EQ(report.boughtCount, static_cast<int>(report.baskets.size()));
  EXPECT_EQ(log.Count(engine::LogType::Error) + log.Count(engine::LogType::Exception), 0);
}

TEST_F(LevelPlayTest, ALevelLostAgainIsRetriedFromItsPanel) {
  Level poor = *root().Levels()[18];
  poor.automaticSpawnMoney = false;
  poor.moneySpawnList = {{1, 1}};
  LevelManager::Instance->level = &poor;
  ASSERT_EQ(player.PlayLevel().outcome, LevelOutcome::Lost);
  ASSERT_TRUE(chain.Retry());
  EXPECT_EQ(engine.activeSceneName(), GamePlayManager::kGameScene) << "a lost level is played again";
  // Progress counts from 0 and a loss doesn't move it, even though the level played here was a
  // copy of the one at index 18.
  EXPECT_EQ(DataManager::CurrentLevel(), 0);
  EXPECT_EQ(DataManager::PlayerPlayCount(), 1);
}

TEST_F(LevelPlayTest, TheFirstFiveLevelsArePlayedToAWin) {
  // Each pass relies on the one before: winning at index 0 makes the current level 1, which the
  // next pass plays, up to 5 after the last.
  for (int level = 0; level < 5; ++level) {
    const LevelReport report = PlayAndLeave();
    EXPECT_EQ(report.outcome, LevelOutcome::Won) << report.level;
    EXPECT_EQ(report.level, root().Levels()[static_cast<std::size_t>(level)]->id());
    EXPECT_EQ(report.boughtCount, static_cast<int>(report.baskets.size()));
    EXPECT_EQ(DataManager::CurrentLevel(), level + 1);
  }
  EXPECT_EQ(log.Count(engine::LogType::Error) + log.Count(engine::LogType::Exception), 0);
}

}  // namespace
