/*
 * Plays levels through the game and home scenes and checks what their end leaves in the store, in
 * the analytics events and as the active scene. LevelCompleted or LevelFailed decides the result;
 * LoadMainMenu then saves it and asks for the next scene, which becomes active at a later Step.
 * During play the manager holds working copies of the money and progress values, so the tests give
 * the copies other values than the store to see which of them survive. One test runs the save in a
 * child process that kills itself midway, to show that a save is kept whole or not at all.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/challenge/achievement_manager.h"
#include "game/level/level_manager.h"
#include "game/player/data_manager.h"
#include "platform/vendors/game_analytics/simulated_game_analytics.h"
#include "platform/vendors/haptics/simulated_haptics.h"
#include "tests/game/support/game_fixture.h"

namespace {

using platform::vendors::HapticType;

// The simulated analytics and haptics are installed in the constructor, so they are in place
// before a test loads its first scene, and the fixture keeps its own pointers to read back what
// was recorded.
class GameFlowTest : public game_testing::GameTest {
 protected:
  std::shared_ptr<platform::vendors::SimulatedGameAnalytics> analytics =
      std::make_shared<platform::vendors::SimulatedGameAnalytics>();
  std::shared_ptr<platform::vendors::SimulatedHaptics> haptics = std::make_shared<platform::vendors::SimulatedHaptics>();

  GameFlowTest() {
    platform::vendors::GameAnalytics::Install(analytics);
    platform::vendors::Haptics::Install(haptics);
  }

  // Loads the game scene and runs until its level has opened for play.
  GamePlayManager& StartLevel() {
    // Stored values that should shape the level have to be set before this call; working values of
    // the manager have to be set after it.
    Load(GamePlayManager::kGameScene);
    Step(2);
    // EXPECT rather than ASSERT, because a failing ASSERT returns without a value, which a
    // function returning a reference cannot do.
    EXPECT_EQ(GamePlayManager::Instance->gameState, GameState::idle);
    return *GamePlayManager::Instance;
  }

  // "Start level_4", "Complete gift_box_level_1"... from the `from`th event sent on.
  std::vector<std::string> Progressions(std::size_t from = 0) const {
    // The recorder keeps its events for the whole test, so a loop over cases passes the count it
    // saw before its case to get only the new ones. A start at or past the end gives an empty
    // list.
    std::vector<std::string> sent;
    const auto& events = analytics->events();
    for (std::size_t i = from; i < events.size(); ++i) {
      sent.push_back(std::string(ToString(events[i].status)) + " " + events[i].progression01);
    }
    return sent;
  }

  const GiftBox& FirstBox() const { return *root().GiftBoxList()[0]; }
  const Item& FirstItem() const { return *root().AllItemList[0]; }
  const InventoryItem& FirstInventoryItem() const { return *content().inventory().InventoryItems[0]; }
};

// The values a level end may change, as one snapshot. It is filled by position, so the order of
// the fields has to match the braces in the tests below; the last field belongs to the first gift
// box only.
struct Stored {
  int playerLevel, giftBoxLevelCount;
  float currency, moneyInPiggy, piggyProgress;
  int giftBoxProgress, playCount;
  bool itemOwned;
  int inventoryCount, giftBoxLevelIndex;
};

// All cases start from the same stored and working values. A win takes over the working copies,
// owns the basket item, empties the inventory count and adds one play, and a loss keeps the stored
// values but still counts the play. Currency is not stored beforehand, so the 30 after a loss is
// what an empty store answers.
TEST_F(GameFlowTest, TheEndOfALevelSavesByItsRules) {
  const struct {
    const char* what;
    // Runs after the common values are stored and before the level loads, so what it unlocks or
    // activates takes part in the choice of the level.
    std::function<void()> arrange;
    std::function<void(GamePlayManager&)> finish;
    Stored stored;
    const char* scene;
    std::vector<std::string> progressions;
  } cases[] = {
      {"a normal win", [] {},
       [](GamePlayManager& game) {
         game.LevelCompleted();
         game.LoadMainMenu(true);
       },
       {5, 0, 55.5f, 12.5f, 2, 3, 1, true, 0, 0}, GamePlayManager::kHomeScene, {"Start level_4", "Complete level_4"}},
      {"a gift-box win", [this] { FirstBox().SetIsUnlock(true); },
       [](GamePlayManager& game) {
         game.LevelCompleted();
         game.LoadMainMenu(true);
       },
       {4, 1, 55.5f, 12.5f, 2, 3, 1, true, 0, 1}, GamePlayManager::kHomeScene,
       {"Start gift_box_level_1", "Complete gift_box_level_1"}},
      {"a loss", [] {},
       [](GamePlayManager& game) {
         // Leaving with false goes back into the game scene for another try; the working 55.5 and
         // 12.5 are dropped.
         game.LevelFailed();
         game.LoadMainMenu(false);
       },
       {4, 0, 30, 5, 1, 2, 1, false, 2, 0}, GamePlayManager::kGameScene, {"Start level_4", "Fail level_4"}},
      {"a challenge end",
       [this] {
         // The achievement manager is reached through the home scene, so that scene has to be
         // loaded before a challenge can be activated.
         Load(GamePlayManager::kHomeScene);
         AchievementManager::Instance->ActivateAchievementLevel(content().achievementLevels()[0]);
       },
       [](GamePlayManager& game) {
         // A finished challenge keeps the money, the progress and the basket item like a win, but
         // moves neither the player's level nor the play count.
         game.LevelCompleted();
         game.EventCheck(false);  // the challenge end screen's continue
       },
       {4, 0, 55.5f, 12.5f, 2, 3, 0, true, 0, 0}, GamePlayManager::kHomeScene,
       {"Start achievement_level_1", "Complete achievement_level_1"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    platform::KeyValueStore::Default().DeleteAll();
    // Wiping the store does not empty the event recorder, so the events of earlier cases are
    // counted off here.
    const std::size_t sentBefore = analytics->events().size();
    DataManager::SetCurrentLevel(4);
    DataManager::SetMoneyInPiggy(5);
    DataManager::SetPiggyBankProgress(1);
    DataManager::SetGiftBoxProgress(2);
    FirstInventoryItem().SetItemCount(2);
    c.arrange();

    GamePlayManager& game = StartLevel();
    // These go to the running manager and not to the store: they differ from the stored 5, 1 and
    // 2, which is how a check can tell a saved value from a kept one.
    game.SetLevelCurrency(55.5f);
    game.moneyInPiggyCurrent = 12.5f;
    game.piggyBankProgressCurrent = 2;
    game.giftBoxProcessCurrent = 3;
    game.basketItems = {&FirstItem()};
    c.finish(game);
    // The next scene is only asked for until now; this frame makes it the active one.
    Step();

    const Stored& e = c.stored;
    EXPECT_EQ(DataManager::CurrentLevel(), e.playerLevel);
    EXPECT_EQ(DataManager::GiftBoxLevelCount(), e.giftBoxLevelCount);
    // Exact comparison of floats is fine here, as 55.5, 12.5 and 30 have exact binary forms and
    // are stored without arithmetic.
    EXPECT_EQ(DataManager::Currency(), e.currency);
    EXPECT_EQ(DataManager::MoneyInPiggy(), e.moneyInPiggy);
    EXPECT_EQ(DataManager::PiggyBankProgress(), e.piggyProgress);
    EXPECT_EQ(DataManager::GiftBoxProgress(), e.giftBoxProgress);
    EXPECT_EQ(DataManager::PlayerPlayCount(), e.playCount);
    EXPECT_EQ(FirstItem().IsUnlock(), e.itemOwned);
    EXPECT_EQ(FirstInventoryItem().ItemCount(), e.inventoryCount);
    EXPECT_EQ(FirstBox().giftBoxLevelIndex(), e.giftBoxLevelIndex);
    EXPECT_EQ(engine.activeSceneName(), c.scene);
    EXPECT_EQ(Progressions(sentBefore), c.progressions);
  }
}

// A child process wins the level and is killed in the middle of the save, where it announces
// a change; the store then holds the save from before the win or the one after, whole.
TEST_F(GameFlowTest, AWonLevelKilledWhileItSavesLeavesTheOldSaveOrTheNewOneWhole) {
  const struct {
    const char* where;
    bool atCurrency;  // else at the level counter
  } cases[] = {
      {"at the level counter", false},
      {"at the currency", true},
  };
  // Before and after differ in each field that `same` compares, so a save cut in half matches
  // neither of them.
  const Stored before{4, 0, 20, 5, 1, 2, 0, false, 2, 0};
  const Stored after{5, 0, 55.5f, 12.5f, 2, 3, 1, true, 0, 0};
  // The order of the reads has to follow the fields of Stored.
  auto read = [this] {
    return Stored{DataManager::CurrentLevel(),   DataManager::GiftBoxLevelCount(), DataManager::Currency(),
                  DataManager::MoneyInPiggy(),   DataManager::PiggyBankProgress(), DataManager::GiftBoxProgress(),
                  DataManager::PlayerPlayCount(), FirstItem().IsUnlock(),          FirstInventoryItem().ItemCount(),
                  FirstBox().giftBoxLevelIndex()};
  };
  // The two gift-box level fields are left out: a normal win does not touch them and they are 0 in
  // both snapshots.
  auto same = [](const Stored& a, const Stored& b) {
    return a.playerLevel == b.playerLevel && a.currency == b.currency && a.moneyInPiggy == b.moneyInPiggy &&
           a.piggyProgress == b.piggyProgress && a.giftBoxProgress == b.giftBoxProgress && a.playCount == b.playCount &&
           a.itemOwned == b.itemOwned && a.inventoryCount == b.inventoryCount;
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.where);
    platform::KeyValueStore::Default().DeleteAll();
    DataManager::SetCurrentLevel(before.playerLevel);
    DataManager::SetCurrency(before.currency);
    DataManager::SetMoneyInPiggy(before.moneyInPiggy);
    DataManager::SetPiggyBankProgress(before.piggyProgress);
    DataManager::SetGiftBoxProgress(before.giftBoxProgress);
    FirstInventoryItem().SetItemCount(before.inventoryCount);
    GamePlayManager& game = StartLevel();
    game.SetLevelCurrency(after.currency);
    game.moneyInPiggyCurrent = after.moneyInPiggy;
    game.piggyBankProgressCurrent = after.piggyProgress;
    game.giftBoxProcessCurrent = after.giftBoxProgress;
    game.basketItems = {&FirstItem()};
    // The win is decided before the fork, so the child inherits a finished level and has only the
    // save left to do.
    game.LevelCompleted();
    // The child opens the store anew; a connection must not be shared across the fork.
    platform::KeyValueStore::CloseDefault();

    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // Subscribed in the child alone, so the signal hits the child and the parent lives on.
      // SIGKILL cannot be caught: no destructor, flush or rollback gets to run, just as when the
      // system ends the process.
      engine::Subscription killer = c.atCurrency
                                        ? DataManager::OnCurrencyUpdate().Subscribe([](float) { kill(getpid(), SIGKILL); })
                                        : DataManager::OnLevelUpdate().Subscribe([] { kill(getpid(), SIGKILL); });
      game.LoadMainMenu(true);
      // _exit skips the exit handlers and static destructors that the child copied from the test
      // process.
      _exit(3);  // the save announced nothing
    }
    int status = 0;
    // The parent reads only after the child has ended, so nothing can still be writing to the
    // store.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Without this check a child that ran through to _exit(3) would leave a complete new save and
    // the test would pass without a kill.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child was not killed while it saved";
    // The parent closed its store before the fork, so these reads open it again and see what the
    // child left behind.
    const Stored stored = read();
    EXPECT_TRUE(same(stored, before) || same(stored, after))
        << "level " << stored.playerLevel << ", currency " << stored.currency << ", piggy " << stored.moneyInPiggy
        << ", gift-box progress " << stored.giftBoxProgress << ", plays " << stored.playCount << ", inventory "
        << stored.inventoryCount;
  }
}

TEST_F(GameFlowTest, AVipBasketDeclinedLeavesItsItemNotOwned) {
  const Item& vip = FirstItem();
  vip.SetIsUnlock(true);
  GamePlayManager& game = StartLevel();
  // The false marks the sale as declined. The item was unlocked beforehand, so the save has to
  // take the ownership back and not merely refrain from giving it.
  game.vipSale = GamePlayManager::VipSale{&vip, false};
  game.LevelCompleted();
  game.LoadMainMenu(true);
  EXPECT_FALSE(vip.IsUnlock());
}

TEST_F(GameFlowTest, ALevelIsDecidedOnceUntilTheSecondChanceReopensIt) {
  GamePlayManager& game = StartLevel();
  std::vector<bool> ends;
  auto subscription = game.OnLevelEnd.Subscribe([&](bool win) { ends.push_back(win); });
  game.LevelFailed();
  game.LevelCompleted();
  game.LevelFailed();
  // The first result stands: the two later calls send no event and, as the next check shows, no
  // further vibration.
  EXPECT_EQ(ends, std::vector<bool>{false});
  EXPECT_EQ(haptics->presets(), std::vector<HapticType>{HapticType::Failure});

  // Going back to idle lifts the decision, so the same level can end a second time, now with a
  // win.
  game.ChangeGameState(GameState::idle);  // the second chance
  game.LevelCompleted();
  EXPECT_EQ(ends, (std::vector<bool>{false, true}));
  EXPECT_EQ(game.gameState, GameState::end);
}

TEST_F(GameFlowTest, LeavingTwiceSavesOnce) {
  GamePlayManager& game = StartLevel();
  game.LevelCompleted();
  game.LoadMainMenu(true);
  game.LoadMainMenu(true);
  // Even the call with false, which would otherwise ask for the game scene, changes nothing: the
  // level rises once from 0 to 1 and the home scene stays the target.
  game.LoadMainMenu(false);
  Step();
  EXPECT_EQ(DataManager::CurrentLevel(), 1);
  EXPECT_EQ(DataManager::PlayerPlayCount(), 1);
  EXPECT_EQ(engine.activeSceneName(), GamePlayManager::kHomeScene);
}

TEST_F(GameFlowTest, TheLastSceneAskedForInAFrameWins) {
  Load(GamePlayManager::kHomeScene);
  const AchievementLevel* challenge = content().achievementLevels()[1];
  AchievementManager::Instance->ActivateAchievementLevel(challenge);
  Step(3);
  // Restarting a challenge: its completion is sent and saved, then home and game are asked for.
  GamePlayManager::Instance->LoadMainMenu(false);
  Step();
  // Both scenes were requested before this frame, and only the later request, the game scene, is
  // carried out; the challenge stays active across it.
  EXPECT_EQ(engine.activeSceneName(), GamePlayManager::kGameScene);
  EXPECT_EQ(LevelManager::Instance->ActiveLevel(), challenge);
  EXPECT_EQ(Progressions(), (std::vector<std::string>{"Start achievement_level_2", "Complete achievement_level_2"}));
  EXPECT_EQ(DataManager::PlayerPlayCount(), 1);
}

// The first flag follows the player's level alone and is set at 0. The other two follow the sum of
// both counters: the room is due up to 3, the hint only below 3. So 0+3 has the room due without
// the hint, and 2+2 has neither.
TEST_F(GameFlowTest, FirstTimeFlagsFollowTheWonLevelCountWhenTheManagerIsCreated) {
  const struct {
    int level, giftBoxLevels;
    bool firstPiggyFill, roomsDue, roomBoxHint;
  } cases[] = {
      {0, 0, true, true, true}, {0, 3, true, true, false}, {1, 0, false, true, true},
      {3, 0, false, true, false}, {2, 2, false, false, false},
  };
  for (const auto& c : cases) {
    platform::KeyValueStore::Default().DeleteAll();
    DataManager::SetCurrentLevel(c.level);
    DataManager::SetGiftBoxLevelCount(c.giftBoxLevels);
    Load(GamePlayManager::kGameScene);
    EXPECT_EQ(DataManager::FirstPiggyBankFill(), c.firstPiggyFill) << c.level << "+" << c.giftBoxLevels;
    EXPECT_EQ(DataManager::GoRoomAfter3Level(), c.roomsDue) << c.level << "+" << c.giftBoxLevels;
    EXPECT_EQ(DataManager::FirstRoomBoxTutorial(), c.roomBoxHint) << c.level << "+" << c.giftBoxLevels;
  }
}

TEST_F(GameFlowTest, WorkingCurrencyChangesOnlyTheCopyAndTheHomeButtonStillPaysTheOrganizer) {
  GamePlayManager& game = StartLevel();
  std::vector<float> seen;
  auto subscription = game.OnLevelCurrencyUpdate.Subscribe([&](float value) { seen.push_back(value); });
  game.SetLevelCurrency(80);
  EXPECT_EQ(seen, std::vector<float>{80});
  // The stored amount is still the 30 of an empty store; the 80 exists only in the manager's copy.
  EXPECT_EQ(DataManager::Currency(), 30);

  AchievementManager::Instance->isAchievementLevel = true;
  game.usedMoneyOrganizerPurchasedValue = 7.5f;
  // The price of the organizer used is taken from the stored money: 30 - 7.5 = 22.5. The working
  // 80 plays no part.
  game.DeactivateAchievementLevel();
  EXPECT_EQ(DataManager::Currency(), 22.5f);
  EXPECT_FALSE(AchievementManager::Instance->isAchievementLevel);
}

TEST_F(GameFlowTest, ASecondManagerInASceneRemovesItsObject) {
  GamePlayManager& first = StartLevel();
  const engine::Ref<engine::GameObject> extra = engine::GameObject::Create("Extra");
  extra->AddComponent<GamePlayManager>();
  Step();
  EXPECT_EQ(GamePlayManager::Instance.get(), &first);
  // The Ref turns false once its object is destroyed, so it can be tested here without touching a
  // dead object.
  EXPECT_FALSE(extra);
}

}  // namespace
