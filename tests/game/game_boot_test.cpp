/*
 * Boots the game through its real scenes and follows it across scene changes: the start of a
 * stored level, a win, a loss, and the managers that outlive a scene. Services are installed
 * before the first scene loads, because the boot starts them. A scene load is followed by frames,
 * and the tests wait for the idle state before they play, as a level starts some frames after its
 * scene.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/application.h"
#include "game/device/game_manager.h"
#include "game/level/level_manager.h"
#include "game/player/data_manager.h"
#include "game/services/ad_manager.h"
#include "game/services/rating_manager.h"
#include "platform/vendors/game_analytics/simulated_game_analytics.h"
#include "tests/game/support/game_fixture.h"
#include "tests/game/support/scripted_ads_facade.h"

namespace {

class GameBootTest : public game_testing::GameTest {
 protected:
  std::shared_ptr<platform::vendors::SimulatedGameAnalytics> analytics =
      std::make_shared<platform::vendors::SimulatedGameAnalytics>();
  GameBootTest() { platform::vendors::GameAnalytics::Install(analytics); }

  // The instance is tested first, so this can be polled while no game scene is up.
  bool Started() const { return GamePlayManager::Instance && GamePlayManager::Instance->gameState == GameState::idle; }
};

// The stored level is a zero-based index into the level list: 2 picks Levels()[2] and is reported
// as level_2.
TEST_F(GameBootTest, BootsIntoTheGameSceneAndStartsTheStoredLevelAFrameLater) {
  DataManager::SetCurrentLevel(2);
  engine.LoadFirstScene(GamePlayManager::kGameScene);
  EXPECT_EQ(engine::Application::targetFrameRate(), GameManager::kTargetFrameRate);
  EXPECT_EQ(engine::Application::sleepTimeout(), engine::kSleepTimeoutNeverSleep);
  EXPECT_TRUE(analytics->isInitialized());
  ASSERT_TRUE(LevelManager::Instance);
  EXPECT_TRUE(GamePlayManager::Instance->GetAdIcon());
  EXPECT_EQ(GamePlayManager::Instance->Inventory, &content().inventory());
  EXPECT_EQ(LevelManager::Instance->level, root().Levels()[2]);

  int starts = 0;
  // Attached before the first frame, so a start in either of the next two frames is counted, and
  // exactly one is expected.
  auto subscription = GamePlayManager::Instance->OnGameStart.Subscribe([&] { ++starts; });
  Step();  // the scene's first frame
  EXPECT_FALSE(Started());
  Step();
  EXPECT_TRUE(Started());
  EXPECT_EQ(starts, 1);
  ASSERT_EQ(analytics->events().size(), 1u);
  EXPECT_EQ(analytics->events()[0].progression01, "level_2");
}

// The win stores level 1 and leads home, while the loss leaves 1 stored and reloads the game
// scene. The play count of 2 covers the one won and the one lost.
TEST_F(GameBootTest, ALevelIsWonAndLostThroughTheGamesOwnCalls) {
  engine.LoadFirstScene(GamePlayManager::kGameScene);
  // The wait gives up after one second of game time, so a level that does not start fails the test
  // instead of hanging it.
  ASSERT_TRUE(driver.RunUntil([this] { return Started(); }, 1.0f));
  GamePlayManager::Instance->LevelCompleted();
  GamePlayManager::Instance->LoadMainMenu(true);
  Step();
  EXPECT_EQ(engine.activeSceneName(), GamePlayManager::kHomeScene);
  EXPECT_EQ(DataManager::CurrentLevel(), 1);

  GamePlayManager::LoadGame();
  Step();
  ASSERT_TRUE(driver.RunUntil([this] { return Started(); }, 1.0f));
  EXPECT_EQ(LevelManager::Instance->level, root().Levels()[1]);
  GamePlayManager::Instance->LevelFailed();
  GamePlayManager::Instance->LoadMainMenu(false);
  Step();
  EXPECT_EQ(engine.activeSceneName(), GamePlayManager::kGameScene);
  EXPECT_EQ(DataManager::CurrentLevel(), 1);
  EXPECT_EQ(DataManager::PlayerPlayCount(), 2);
  ASSERT_TRUE(driver.RunUntil([this] { return Started(); }, 1.0f));
  EXPECT_EQ(LevelManager::Instance->level, root().Levels()[1]) << "a lost level is played again";
  EXPECT_TRUE(GameManager::Instance) << "the app-wide manager lives on";
}

TEST_F(GameBootTest, TheAdAndRatingManagersLiveForTheWholeRunAndStartTheSdkOnce) {
  // Has to stand before the scene load, so that the one SDK start is recorded here.
  game_testing::AdsFacadeScope sdk;
  engine.LoadFirstScene(GamePlayManager::kGameScene);
  // Kept from the first load. A manager destroyed and made anew would turn these references false,
  // even if Instance were filled again.
  const engine::Ref<Halvork::AdManager> ads = Halvork::AdManager::Instance;
  const engine::Ref<Halvork::RatingManager> rating = Halvork::RatingManager::Instance;
  ASSERT_TRUE(ads);
  ASSERT_TRUE(rating);
  Load(GamePlayManager::kHomeScene);
  // The second visit to the game scene is the critical one, as it could bring a second pair of
  // managers and another SDK start.
  Load(GamePlayManager::kGameScene);
  EXPECT_TRUE(ads);
  EXPECT_EQ(Halvork::AdManager::Instance, ads);
  EXPECT_EQ(Halvork::RatingManager::Instance, rating);
  EXPECT_EQ(sdk->Count("StartVEXTA"), 1);
}

}  // namespace
