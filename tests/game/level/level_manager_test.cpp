/*
 * Checks which level the game scene picks from the stored data, how a bonus level runs out, and
 * that the table takes on the look of the picked level. An active challenge comes before
 * everything else, then an unlocked gift box with levels left, then the player's level counter,
 * which wraps past the end of the list. The choice is made when the scene loads, so the tests
 * change the stored data first and load afterwards.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/lifetime.h"

#include "game/challenge/achievement_manager.h"
#include "game/level/enviroment.h"
#include "game/level/level_manager.h"
#include "game/piggy_bank/piggy_bank.h"
#include "game/player/data_manager.h"
#include "game/player/stored_keys.h"
#include "game/screens/end_piggy_ui.h"
#include "game/screens/ui_game_end.h"
#include "platform/storage/key_value_store.h"
#include "tests/game/support/game_fixture.h"

namespace {

// Below the level count the counter is the index, and a negative one gives 0. The first two
// counters past the end give counter % (count - 2), so 10 of 10 gives 2. From count + 2 on, 2 is
// added to that remainder: 12 of 10 gives 4 + 2 = 6, and 16 gives 0 + 2 = 2.
TEST(LevelIndexTest, CountersPastTheLastLevelCycleThroughLevelTwoOnward) {
  const struct {
    int levelCount;
    int counter;
    int index;
  } cases[] = {
      {10, 0, 0},  {10, 9, 9},  {10, 10, 2}, {10, 11, 3}, {10, 12, 6}, {10, 13, 7}, {10, 14, 8},
      {10, 15, 9}, {10, 16, 2}, {10, 17, 3}, {10, 18, 4}, {10, 19, 5}, {3, 2, 2},   {3, 3, 0},
      {3, 4, 0},   {3, 5, 2},   {3, 9, 2},   {10, -4, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(LevelManager::LevelIndexFor(c.counter, c.levelCount), c.index) << c.counter << " of " << c.levelCount;
  }
  // With two levels the divisor count - 2 would be zero, so the call throws even for counter 0,
  // which lies inside the list.
  EXPECT_THROW(LevelManager::LevelIndexFor(0, 2), std::invalid_argument);
}

class LevelChoiceTest : public game_testing::GameTest {
 protected:
  const GiftBox& Box(int index) { return *root().GiftBoxList()[static_cast<std::size_t>(index)]; }
  const Level& NormalLevel(int index) { return *root().Levels()[static_cast<std::size_t>(index)]; }
  // Loads the scene anew on each call, so a reference from an earlier call should not be used
  // after the next one.
  LevelManager& Chosen() {
    Load(GamePlayManager::kGameScene);
    return *LevelManager::Instance;
  }
};

TEST_F(LevelChoiceTest, TheStoredCounterPicksTheLevelAndANegativeOneReadsAsTheFirst) {
  DataManager::SetCurrentLevel(5);
  EXPECT_EQ(Chosen().level, &NormalLevel(5));
  const int count = static_cast<int>(root().AllLevelList.size());
  DataManager::SetCurrentLevel(count + 3);
  EXPECT_EQ(Chosen().level, &NormalLevel(LevelManager::LevelIndexFor(count + 3, count)));
  // Written straight into the store under its key, so that the negative value is there whatever
  // the setter would make of it.
  platform::KeyValueStore::Default().SetInt(StoredKeys::PlayerLevel, -3);
  EXPECT_EQ(Chosen().level, &NormalLevel(0));
  EXPECT_FALSE(LevelManager::Instance->isGiftBoxLevel);
}

TEST_F(LevelChoiceTest, AnUnlockedGiftBoxPlaysItsPendingLevelUntilItIsDone) {
  DataManager::SetCurrentLevel(4);
  Box(1).SetIsUnlock(true);
  Box(1).SetGiftBoxLevelIndex(1);
  LevelManager& chosen = Chosen();
  EXPECT_TRUE(chosen.isGiftBoxLevel);
  EXPECT_EQ(chosen.giftBoxIndex, 1);
  EXPECT_EQ(chosen.level, Box(1).giftBoxLevels[1].get());

  // The box has two levels and was at index 1, so this win finishes it and the next load falls
  // back to the stored counter, 4.
  chosen.UpdateGiftBoxLevel();  // the second level is won
  EXPECT_TRUE(Box(1).IsLevelsDone());
  EXPECT_EQ(Chosen().level, &NormalLevel(4));
}

TEST_F(LevelChoiceTest, AGiftBoxIndexPastItsLevelsCountsAsDone) {
  DataManager::SetCurrentLevel(2);
  Box(0).SetIsUnlock(true);
  Box(0).SetGiftBoxLevelIndex(7);
  Box(2).SetIsUnlock(true);
  LevelManager& chosen = Chosen();
  EXPECT_EQ(chosen.giftBoxIndex, 2) << "the first box is passed over";
  EXPECT_EQ(chosen.level, Box(2).giftBoxLevels[0].get());
  // With box 0 passed over and box 2 done no box is left to play, and the counter decides again.
  Box(2).SetIsLevelsDone(true);
  EXPECT_EQ(Chosen().level, &NormalLevel(2));
}

TEST_F(LevelChoiceTest, AChallengeSkipsTheGiftBoxAndIsTheActiveLevel) {
  Box(0).SetIsUnlock(true);
  Load(GamePlayManager::kHomeScene);
  const AchievementLevel* challenge = content().achievementLevels()[0];
  // Activating a challenge asks for the game scene itself, so a single frame is enough and no Load
  // follows.
  AchievementManager::Instance->ActivateAchievementLevel(challenge);
  Step();
  EXPECT_EQ(engine.activeSceneName(), GamePlayManager::kGameScene);
  EXPECT_FALSE(LevelManager::Instance->isGiftBoxLevel);
  // The normal level is still picked by the counter; code that wants the level being played has to
  // ask ActiveLevel.
  EXPECT_EQ(LevelManager::Instance->level, &NormalLevel(0));
  EXPECT_EQ(LevelManager::Instance->ActiveLevel(), challenge);
}

TEST_F(LevelChoiceTest, ABonusLevelIsWonThroughTheTablesEndWhenItsTimerRunsOutOnScaledTime) {
  // The search has no upper bound, so the content must hold at least one bonus level.
  int bonus = 0;
  while (!NormalLevel(bonus).isBonusLevel) ++bonus;
  DataManager::SetCurrentLevel(bonus);
  LevelManager& levels = Chosen();
  std::vector<bool> ends;
  auto subscription = GamePlayManager::Instance->OnLevelEnd.Subscribe([&](bool win) { ends.push_back(win); });
  const float timer = NormalLevel(bonus).bonusLevelTimer;

  driver.RunFor(5.0f);  // nothing runs before the start money is on the table
  EXPECT_TRUE(ends.empty());
  levels.StartTime();
  engine::Time::SetTimeScale(0.5f);
  // At half speed 2 * timer seconds of running make up one timer. This stops 0.5 scaled seconds
  // short of the end, and the 1.5 seconds below carry it 0.25 past.
  driver.RunFor(2 * timer - 1.0f);
  EXPECT_TRUE(ends.empty());
  driver.RunFor(1.5f);
  EXPECT_EQ(ends, std::vector<bool>{true});
  EXPECT_TRUE(levels.bonusTimeLock);
  EXPECT_EQ(levels.bonusLevelTime, timer);
  // As every won level: the bank takes the table's money and the end screens follow.
  const UIGameEnd* end = engine::FindObjectOfType<UIGameEnd>(true);
  ASSERT_NE(end, nullptr);
  // Either the piggy end screen is showing or the bank can be cracked; whichever comes first
  // within 15 seconds ends the wait.
  EXPECT_TRUE(driver.RunUntil([end] { return end->EndPiggyUI->gameObject()->activeInHierarchy() || PiggyBank::Instance->canCrack; },
                              15.0f));
}

TEST_F(LevelChoiceTest, ANormalLevelKeepsItsTimerStopped) {
  DataManager::SetCurrentLevel(0);
  LevelManager& levels = Chosen();
  ASSERT_FALSE(levels.level->isBonusLevel);
  levels.StartTime();
  // Runs a second longer than the level's timer value, so a timer started by mistake would have
  // ended the level.
  driver.RunFor(levels.level->bonusLevelTimer + 1.0f);
  EXPECT_EQ(GamePlayManager::Instance->gameState, GameState::idle);
}

TEST_F(LevelChoiceTest, TheTableWearsTheLookOfTheLevelToPlay) {
  DataManager::SetCurrentLevel(6);
  Load(GamePlayManager::kGameScene);
  Step();
  const Enviroment& game = *engine::FindObjectOfType<Enviroment>();
  const Skin* skin = NormalLevel(6).enviromentMaterials.get();
  ASSERT_NE(skin, nullptr);
  EXPECT_EQ(game.tablePlane->sharedMaterial(), skin->tableMat);
  EXPECT_EQ(game.moneyArea->sharedMaterial(), skin->moneyAreaMat);
  EXPECT_EQ(game.boxHolder->sharedMaterials(), skin->boxHolderMats);

  DataManager::SetCurrentLevel(0);
  Box(0).SetIsUnlock(true);  // home shows the gift box's level next, not level 0
  // If the two looks shared a table material, the home check below could not tell which level was
  // picked.
  ASSERT_NE(NormalLevel(0).enviromentMaterials->tableMat, Box(0).giftBoxLevels[0]->enviromentMaterials->tableMat);
  Load(GamePlayManager::kHomeScene);
  Step();
  const Enviroment& home = *engine::FindObjectOfType<Enviroment>();
  EXPECT_TRUE(home.isHomeScene);
  EXPECT_EQ(home.CheckGiftBoxLevel(), Box(0).giftBoxLevels[0].get());
  EXPECT_EQ(home.tablePlane->sharedMaterial(), Box(0).giftBoxLevels[0]->enviromentMaterials->tableMat);
}

}  // namespace
