/*
 * Plays challenge levels in both modes: one ends on its last move or when its timer runs out, the
 * other, without change, when enough baskets are bought or nothing more can be done.
 * StartChallenge loads the level, waits for its money and records each level end in a list, so a
 * test can tell one end from two. The tests play copies of the content's levels, adjusted for the
 * case, and then check the ends, the stars and the baskets that replace bought ones.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <vector>

#include "engine/core/time.h"
#include "game/baskets/item_manager.h"
#include "game/challenge/achievement_manager.h"
#include "game/player/data_manager.h"
#include "tests/game/support/level_fixture.h"

namespace {

class ChallengeTest : public game_testing::LevelTest {
 protected:
  // Plays `level` from the challenge list: the game scene loads again and plays it.
  void StartChallenge(AchievementLevel& level) {
    Load(GamePlayManager::kGameScene);
    // The manager keeps this pointer, as the check on ActiveLevel shows, so the level must outlive
    // its play. Activating loads the scene again, and the step lets that happen before anything
    // subscribes to the new scene's objects.
    AchievementManager::Instance->ActivateAchievementLevel(&level);
    Step();
    ASSERT_EQ(LevelManager::Instance->ActiveLevel(), &level);
    ends.clear();
    levelEnd = GamePlay().OnLevelEnd.Subscribe([this](bool win) { ends.push_back(win); });
    bool down = false;
    // Declared after the flag its handler writes to, so it is destroyed before that flag.
    engine::Subscription spawned = MoneySpawner::Instance->MoneyEndEvent.Subscribe([&down] { down = true; });
    ASSERT_TRUE(driver.RunUntil([&down] { return down; }, 30.0f));
    driver.RunFor(1.0f);
  }

  AchievementManager& challenges() { return *AchievementManager::Instance; }

  // The first challenge levels of the content: one in each mode.
  AchievementLevel MovesLevel() const { return *content().achievementLevels()[0]; }
  // Returned by value, so a test can change moves, stars or prices without touching the loaded
  // content.
  AchievementLevel ExactLevel() const { return *content().achievementLevels()[1]; }

  // Owns the first `count` catalogue items, the two golden-box items among them.
  void OwnItems(std::size_t count) {
    // Golden-box items are owned first, whatever the count: OwnItems(5) with two of them adds the
    // first three plain items.
    std::vector<const Item*> golden, plain;
    for (const auto& item : root().AllItemList) (item->IsGoldenBoxItem ? golden : plain).push_back(item.get());
    for (const Item* item : golden) item->SetIsUnlock(true);
    for (std::size_t i = 0; i + golden.size() < count; ++i) plain[i]->SetIsUnlock(true);
  }

  // The button pays the exact price, so buying this way leaves no change on the table.
  void BuyWithTheButton(Bucket& basket) { basket.price->PurchaseButtonClick(); }

  // One entry for each end since the challenge started: a list of exactly one true also proves
  // that the level did not end twice.
  std::vector<bool> ends;
  engine::Subscription levelEnd;
};

TEST_F(ChallengeTest, TheMoveModeEndsOnTheLastMoveAndOnlyOnce) {
  AchievementLevel level = MovesLevel();
  level.moveNumber = 10;
  StartChallenge(level);
  ASSERT_TRUE(challenges().isCounting);
  ClearTable();
  Money& kept = LooseMoney(0.01f);
  // Set one unit aside, so that the two loose pieces do not lie in the same spot.
  Money& moved = LooseMoney(0.01f, kTableSpot + glm::vec3(-1, 0, 0));
  Drop(kept, Basket(0));
  // Dropping kept was the first move. From there even moves drop the other piece and odd moves
  // lift it, so both directions count, and the tenth move is a drop.
  for (int move = 2; move <= 10; ++move) {
    EXPECT_TRUE(ends.empty()) << "move " << move;
    move % 2 == 0 ? Drop(moved, Basket(1)) : Lift(moved);
  }
  EXPECT_EQ(ends, std::vector<bool>{true});
  EXPECT_EQ(challenges().moveCount, 0);
  EXPECT_FALSE(challenges().isCounting) << "the last move stops the timer";
  EXPECT_EQ(challenges().GetStarCount(), 0);

  // Were this counted, the moves left would fall below 0. The 32 seconds that follow outlast the
  // 30-second timer, which must not end the level a second time.
  Lift(kept);
  driver.RunFor(32.0f);
  EXPECT_EQ(challenges().moveCount, 0) << "a piece leaving a basket after the end spends nothing";
  EXPECT_EQ(ends, std::vector<bool>{true});
}

// Two clocks are at work: the time left is measured on the system clock, while the delay between
// the timer's stop and the level's end runs on game time.
TEST_F(ChallengeTest, TheTimerFollowsTheWallClockAndTheEndFollowsGameTime) {
  AchievementLevel level = MovesLevel();
  StartChallenge(level);
  std::vector<std::chrono::system_clock::duration> left;
  engine::Subscription ticks = challenges().OnCounterUpdate.Subscribe([&left](auto remaining) { left.push_back(remaining); });
  Step(2);
  ASSERT_FALSE(left.empty());
  EXPECT_LT(left.back(), std::chrono::seconds(30));
  EXPECT_GT(left.back(), std::chrono::seconds(28));

  // An ad pauses the game: the wall clock goes on.
  engine::Time::SetTimeScale(0);
  // Game time stands still at scale 0, yet the 30 seconds use up the timer.
  driver.RunFor(30.0f);
  EXPECT_FALSE(challenges().isCounting);
  EXPECT_TRUE(ends.empty()) << "the end waits a second of game time";
  engine::Time::SetTimeScale(1);
  // Just over the one second of game time that the end waits for.
  driver.RunFor(1.1f);
  EXPECT_EQ(ends, std::vector<bool>{true});
  EXPECT_EQ(challenges().GetStarCount(), 3) << "no move spent";
}

TEST_F(ChallengeTest, TheNoChangeModeEndsAtOnceWhenTheThreeStarBasketIsBought) {
  OwnItems(5);
  AchievementLevel level = ExactLevel();
  // The third purchase already reaches three stars, so the level ends although two of the five
  // owned items were never sold.
  level.starRange = {3, 2, 1};
  StartChallenge(level);
  const std::vector<float> prices = {Basket(0).itemCost, Basket(1).itemCost, Basket(2).itemCost};
  // The level's price list sets these, in spawn order, and not the items' own values.
  EXPECT_EQ(prices, (std::vector<float>{4.5f, 7.25f, 12}));
  for (std::size_t i = 0; i < 3; ++i) BuyWithTheButton(Basket(i));
  ASSERT_TRUE(driver.RunUntil([] { return BucketManager::Instance->PurchasedBucketCount == 3; }, 10.0f));
  EXPECT_EQ(ends, std::vector<bool>{true});
  EXPECT_EQ(challenges().GetStarCount(), 3);
  EXPECT_TRUE(Table().endMoneys.size() > 0) << "no change was dealt, the start money is still there";
}

TEST_F(ChallengeTest, BoughtBasketsAreReplacedWithTheOwnedItemsLeftAtTheNextPrices) {
  OwnItems(5);
  AchievementLevel level = ExactLevel();
  // Three stars would take six purchases, but only five items are owned. The level therefore runs
  // until everything is sold, and five purchases earn two stars.
  level.starRange = {6, 4, 2};
  int vipAsked = 0;
  Hooks().createVipBucket.Install([&vipAsked](Bucket&, const Item&, engine::GameObject*) {
    // This maker would succeed if asked, so a count of 0 shows that challenges never ask.
    ++vipAsked;
    return engine::GameObject::Create("VipBox");
  });
  StartChallenge(level);
  std::set<const Item*> row = {Basket(0).myItem, Basket(1).myItem, Basket(2).myItem};
  // A copy, because replacing baskets may change the manager's list while this test still needs
  // the first state.
  const std::vector<const Item*> left = ItemManager::Instance->ActiveModels;
  ASSERT_EQ(left.size(), 2u);
  for (const Item* item : left) EXPECT_EQ(row.count(item), 0u);

  // One purchase at a time, with room for its replacement to come in, so Basket(3) surely belongs
  // to Basket(0)'s place.
  for (std::size_t i = 0; i < 3; ++i) {
    BuyWithTheButton(Basket(i));
    driver.RunFor(3.0f);
  }
  ASSERT_EQ(Baskets().size(), 5u) << "two replacements, none for the third";
  // A bought basket is switched off but stays in the list, so the indexes of the others do not
  // shift.
  EXPECT_FALSE(Basket(0).gameObject()->activeSelf());
  EXPECT_EQ(Basket(3).myItem, left[0]);
  EXPECT_EQ(Basket(4).myItem, left[1]);
  EXPECT_FLOAT_EQ(Basket(3).transform()->localPosition().x, Basket(0).transform()->localPosition().x);
  EXPECT_EQ(Basket(3).itemCost, 3.99f);
  EXPECT_EQ(Basket(4).itemCost, 9.5f);
  EXPECT_EQ(vipAsked, 0) << "a challenge sells golden-box items in normal baskets";
  EXPECT_TRUE(ends.empty());

  BuyWithTheButton(Basket(3));
  BuyWithTheButton(Basket(4));
  ASSERT_TRUE(driver.RunUntil([this] { return !ends.empty(); }, 10.0f)) << "nothing left to buy or to come";
  EXPECT_EQ(challenges().GetStarCount(), 2);
}

TEST_F(ChallengeTest, TheNoChangeModeEndsWhenAPieceGoesInWithNoMoneyLeftOnTheTable) {
  OwnItems(5);
  AchievementLevel level = ExactLevel();
  StartChallenge(level);
  ClearTable();
  // The 1 does not cover the basket's price of 4.5, so the end comes from the empty table and not
  // from a purchase.
  Drop(LooseMoney(1), Basket(0));
  EXPECT_EQ(ends, std::vector<bool>{true});
}

TEST_F(ChallengeTest, ARestartedChallengeIsPlayedAgainFromTheStart) {
  AchievementLevel level = MovesLevel();
  level.moveNumber = 1;
  StartChallenge(level);
  ClearTable();
  Drop(LooseMoney(0.01f), Basket(0));
  ASSERT_EQ(ends, std::vector<bool>{true});
  // With a challenge active this leads back to the game scene and not to the menu, and the move
  // count and the ended flag have to start afresh.
  GamePlay().LoadMainMenu(false);
  Step();
  ASSERT_EQ(engine.activeSceneName(), GamePlayManager::kGameScene);
  ASSERT_TRUE(driver.RunUntil([] { return GamePlayManager::Instance->gameState == GameState::idle; }, 2.0f));
  EXPECT_EQ(challenges().moveCount, 1);
  EXPECT_FALSE(challenges().challengeEnded());
}

TEST_F(ChallengeTest, TheBestStarsOnlyRiseAndTheHomeMarkShowsUnplayedUnlockedChallenges) {
  Load(GamePlayManager::kGameScene);
  const AchievementLevel& level = *content().achievementLevels()[0];
  challenges().ActiveAchievementLevel = &level;
  challenges().isAchievementLevel = true;
  // A later result of 1 must leave the stored 2 alone, and only a 3 may raise it.
  level.SetStarProgress(2);
  challenges().UpdateActiveAchiementLevel(1);
  EXPECT_EQ(level.StarProgress(), 2);
  EXPECT_FALSE(challenges().isAchievementLevel);
  challenges().UpdateActiveAchiementLevel(3);
  EXPECT_EQ(level.StarProgress(), 3);

  std::vector<bool> marks;
  Hooks().showChallengeMark.Install([&marks](bool shown) { marks.push_back(shown); });
  challenges().CheckUnPlayedAchievementLevel();
  EXPECT_EQ(marks, std::vector<bool>{false}) << "nothing is unlocked before three won levels";
  marks.clear();
  DataManager::SetCurrentLevel(3);
  challenges().CheckUnPlayedAchievementLevel();
  // The mark is first hidden and then shown, so a check that finds nothing still clears an old
  // mark.
  EXPECT_EQ(marks, (std::vector<bool>{false, true}));
}

}  // namespace
