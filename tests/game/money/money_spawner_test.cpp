/*
 * Follows money from an amount to pieces on the table: start money, lists set by the level,
 * change, pickups, cash rain and the second chance. An amount is split from the largest unit down,
 * and each step hands the rest to the next unit. Pieces appear over many frames, so the tests wait
 * for the end event, for isSpawning to fall or for a basket to count as bought, and then compare
 * the counts by value. What a level brings along has to be set before StartLevel or in its
 * callback, since its money is laid out during the start.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

#include "game/baskets/item_manager.h"
#include "game/money/coupon.h"
#include "game/money/pipe_movement.h"
#include "game/money/reward.h"
#include "game/player/data_manager.h"
#include "tests/game/support/level_fixture.h"

namespace {

using Counts = std::map<float, int>;

class MoneySpawnerTest : public game_testing::LevelTest {
 protected:
  MoneySpawner& spawner() { return *MoneySpawner::Instance; }

  // The loose pieces on the table by value.
  Counts TableCounts() {
    Table().PruneLists();
    Counts counts;
    // The keys are compared as exact floats, so the expected counts have to use the same float
    // literals as the pieces' base values.
    for (const auto& money : Table().endMoneys) ++counts[money->baseValue];
    return counts;
  }

  float TableSum() {
    float sum = 0;
    for (const auto& [value, count] : TableCounts()) sum += value * static_cast<float>(count);
    return sum;
  }

  // Runs a start spawn of `target` on a cleared table until it has ended.
  Counts StartSpawn(float target) {
    // The start of the level has already laid out money, which would be counted along with the new
    // pieces. The handler is subscribed before the spawn begins, so its end cannot be missed.
    ClearTable();
    bool ended = false;
    engine::Subscription done = spawner().MoneyEndEvent.Subscribe([&ended] { ended = true; });
    spawner().StartMoneySpawn(target);
    EXPECT_TRUE(driver.RunUntil([&ended] { return ended; }, 20.0f));
    return TableCounts();
  }

  static void Automatic(Level& level) {
    level.automaticSpawnMoney = true;
    level.couponSpawnList.clear();
  }
};

// The rest is value - amount * unit, rounded to a thousandth with halves toward minus infinity:
// 0.0025 becomes 0.002 and -0.0005 becomes -0.001. Without the rounding, float errors would pile
// up from unit to unit and could cost the last cent. A negative amount adds to the rest: 3 - (-1)
// * 1 = 4.
TEST_F(MoneySpawnerTest, ASpawnStepLeavesTheRestRoundedToTheThousandthWithHalvesDown) {
  StartLevel();
  const struct {
    float value;
    float amount;
    float unit;
    float rest;
  } cases[] = {
      {26.45f, 1, 10, 16.45f}, {0.05f, 5, 0.01f, 0}, {0.0015f, 0, 1, 0.001f}, {0.0025f, 0, 1, 0.002f},
      {-0.0005f, 0, 1, -0.001f}, {3, -1, 1, 4}, {1.2346f, 0, 1, 1.235f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_FLOAT_EQ(spawner().CalculateSpawn(c.value, c.amount, c.unit, kTableSpot, false), c.rest);
  }
}

TEST_F(MoneySpawnerTest, AutomaticStartMoneyAddsAMarginAndKeepsOnePieceFewerOfEveryUnit) {
  StartLevel(Automatic);
  // The margin is 15 %, so 23 becomes 26.45. Of 20 one would fit and none is laid; of 10 two fit
  // and one is laid, leaving 16.45; of 5 two out of three, leaving 6.45; and so on down. The
  // smallest unit has none below it to take over, so the last 0.05 is paid in full with five
  // cents.
  EXPECT_EQ(StartSpawn(23), (Counts{{10, 1}, {5, 2}, {1, 5}, {0.5f, 1}, {0.25f, 2}, {0.1f, 3}, {0.05f, 2}, {0.01f, 5}}));
  EXPECT_TRUE(driver.RunUntil([] { return PipeMovement::Instance->transform()->position().y == PipeMovement::kUpYPosition; }, 2.0f))
      << "the pipe goes up after the start money";
}

TEST_F(MoneySpawnerTest, CryptoPaymentStopsBeforeTheThreeSmallestCoinsAndPaysMoreThanThePrices) {
  // The pool is swapped in the callback, before the start money is drawn from it; later the first
  // pieces would already be of the ordinary kind.
  StartLevel([this](Level& level) {
    Automatic(level);
    GamePlay().gameType = GameType::cryptoToItem;
    ObjectPooler::SharedInstance->thePool = ObjectPooler::SharedInstance->itemsToPoolCrypto;
  });
  const float top = ItemManager::Instance->topValue;
  const float target = (top + MoneyManager::kCryptoTargetBonus) * 1.15f;
  // Coins below 0.25 are left out: what stays unpaid of the target is less than two of them.
  EXPECT_GT(TableSum(), target - 0.5f);
  EXPECT_LE(TableSum(), target + 0.001f);
  for (const auto& money : Table().endMoneys) {
    EXPECT_NE(money->gameObject()->name().find("Crypto"), std::string::npos) << "the crypto money pool pays";
  }

  // The same split as for ordinary start money, cut off after 0.25: 26 of the 26.45 are paid and
  // 0.45 is dropped.
  EXPECT_EQ(StartSpawn(23), (Counts{{10, 1}, {5, 2}, {1, 5}, {0.5f, 1}, {0.25f, 2}}));
}

TEST_F(MoneySpawnerTest, ASpawnListIsToppedUpToThePricesOnlyWhenShortAndWithoutCoupons) {
  const struct {
    const char* what;
    std::vector<MoneySpawnList> list;
    bool coupons;
    Counts expected;
  } cases[] = {
      // The three items of the first level cost 8.23: 3.23 is missing.
      {"short", {{5, 1}}, false, {{5, 1}, {1, 2}, {0.5f, 1}, {0.25f, 1}, {0.1f, 3}, {0.05f, 2}, {0.01f, 8}}},
      {"covered", {{10, 1}}, false, {{10, 1}}},
      {"short with a coupon", {{5, 1}}, true, {{5, 1}}},
  };
  // A coupon in the level switches the topping up off, so the third case stays at 5 although the
  // prices come to 8.23.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    StartLevel([&c](Level& level) {
      level.automaticSpawnMoney = false;
      level.moneySpawnList = c.list;
      level.couponSpawnList.clear();
      if (c.coupons) level.couponSpawnList.push_back({engine::Template("Models/Coupons/TenPercent"), 1});
    });
    EXPECT_EQ(TableCounts(), c.expected);
    EXPECT_EQ(Table().endRewards.size(), c.coupons ? 1u : 0u);
  }
}

TEST_F(MoneySpawnerTest, ChangeIsStackedInTwoPilesInTheBasketThenThrownOntoTheTable) {
  StartLevel();
  ClearTable();
  Bucket& basket = Basket(0);
  std::map<const engine::GameObject*, glm::vec3> stacked;
  const glm::vec3 at = basket.moneyCreatePos->position();
  // The price is 0 and 37.35 is paid, so all of it is change. Unlike start money it takes as many
  // of each unit as fit: 20, 10, 5, two ones, 0.25 and 0.1.
  Table().SpawnChangeMoney(0, 37.35f, basket.moneyCreatePos.get(), nullptr, &basket);
  driver.RunFor(1.9f);
  EXPECT_TRUE(basket.spawnedChangeMoneys.empty()) << "change waits 2 s";
  const int bought = BucketManager::Instance->PurchasedBucketCount;
  ASSERT_TRUE(driver.RunUntil([&] {
    // The pieces are in the basket for a short time only, so they are recorded while the clock
    // runs. emplace keeps the first position seen for a piece, its place in the pile, and ignores
    // those that follow once it moves.
    for (const auto& piece : basket.spawnedChangeMoneys) stacked.emplace(piece.get(), piece->transform()->position() - at);
    return BucketManager::Instance->PurchasedBucketCount > bought;
  }));
  // By value, then height: two pieces of one value sort by where they lie, not by address.
  std::vector<std::pair<float, glm::vec3>> piles;
  for (const auto& [piece, offset] : stacked) piles.emplace_back(piece->GetComponent<MoneyBase>()->baseValue, offset);
  std::sort(piles.begin(), piles.end(), [](const auto& a, const auto& b) {
    return a.first != b.first ? a.first < b.first : a.second.y < b.second.y;
  });
  // Bills pile up at x = 0 and coins at x = 0.5, each pile starting at height 0 and rising by
  // 0.168 a piece, largest value at the bottom. The rows stand in the order of the sort above,
  // since the two lists are walked in step.
  const std::vector<std::pair<float, glm::vec3>> expected = {
      {0.1f, {0.5f, 0.168f, 0}}, {0.25f, {0.5f, 0, 0}}, {1, {0, 0.504f, 0}}, {1, {0, 0.672f, 0}},
      {5, {0, 0.336f, 0}},       {10, {0, 0.168f, 0}},  {20, {0, 0, 0}},
  };
  ASSERT_EQ(piles.size(), expected.size());
  auto it = piles.begin();
  for (const auto& [value, offset] : expected) {
    EXPECT_EQ(it->first, value);
    EXPECT_NEAR(glm::length(it->second - offset), 0.0f, 1e-4f) << value;
    ++it;
  }
  EXPECT_TRUE(basket.spawnedChangeMoneys.empty());
  EXPECT_EQ(TableCounts(), (Counts{{20, 1}, {10, 1}, {5, 1}, {1, 2}, {0.25f, 1}, {0.1f, 1}}));
  for (const auto& money : Table().endMoneys) {
    // In the pile a piece is held still; on the table it has to obey physics again and be on the
    // layer the player can pick from.
    EXPECT_FALSE(money->rb->isKinematic());
    EXPECT_EQ(money->gameObject()->layer(), MoneyBase::kPickableLayer);
  }
}

TEST_F(MoneySpawnerTest, NoChangeStillWaitsAndThenCountsTheBasketAsBought) {
  StartLevel();
  ClearTable();
  Bucket& basket = Basket(0);
  Table().SpawnChangeMoney(5, 5, basket.moneyCreatePos.get(), nullptr, &basket);
  driver.RunFor(1.9f);
  EXPECT_EQ(BucketManager::Instance->PurchasedBucketCount, 0);
  driver.RunFor(0.5f);
  // A basket counts as bought when its change is done, even a change of nothing, so code that
  // waits for the count works the same for exact payment.
  EXPECT_EQ(BucketManager::Instance->PurchasedBucketCount, 1);
  EXPECT_TRUE(Table().endMoneys.empty());
}

TEST_F(MoneySpawnerTest, AUnitThePoolCannotServeIsSkippedWithALoggedError) {
  StartLevel();
  ClearTable();
  // No unit of 3 exists. Two pieces are asked for, yet the error is logged once, and isSpawning
  // still falls, so nothing that waits for the end of the spawn hangs.
  spawner().CalculateSpawn(6, 2, 3, kTableSpot, false);
  Step(20);
  EXPECT_TRUE(Table().endMoneys.empty());
  EXPECT_FALSE(spawner().isSpawning);
  EXPECT_EQ(log.Count(engine::LogType::Error, "no piece of 3"), 1);
}

TEST_F(MoneySpawnerTest, ACouponPickupLocksPlayOnlyWhenItsHintStarts) {
  StartLevel();
  for (const bool flyHintDone : {false, true}) {
    SCOPED_TRACE(flyHintDone);
    GamePlay().ChangeGameState(GameState::idle);
    int started = 0;
    engine::Transform* hintTarget = nullptr;
    // The hooks are installed anew in each pass because their handlers capture that pass's locals.
    // Play leaves idle only if the hint really starts, which needs the FirstFlyReward hint to be
    // done; a lock without a hint would leave the player stuck.
    Hooks().tutorial.isCompleted.Install([flyHintDone](TutorialType type) { return type == TutorialType::FirstFlyReward && flyHintDone; });
    Hooks().tutorial.start.Install([&](engine::Transform*, engine::Transform* to) {
      ++started;
      hintTarget = to;
    });
    spawner().RewardSpawn(engine::Template("Models/Coupons/TenPercent"), kTableSpot);
    EXPECT_EQ(started, flyHintDone ? 1 : 0);
    EXPECT_EQ(GamePlay().gameState, flyHintDone ? GameState::start : GameState::idle);
    if (flyHintDone) {
      EXPECT_EQ(hintTarget, BucketManager::Instance->GetMostExpensiveBucket());
    }
  }
}

TEST_F(MoneySpawnerTest, PickupsComeFromTheLevelAndTheInventoryExceptOnTheCashRainLevel) {
  const InventoryItem& gold = *content().inventory().InventoryItems[1];
  // The count is set before the level starts, because the pickups of the inventory are laid out
  // then: one coupon from the level plus two gold bars make three.
  gold.SetItemCount(2);
  StartLevel([](Level& level) { level.couponSpawnList = {{engine::Template("Models/Coupons/FiveDollars"), 1}}; });
  Table().PruneLists();
  ASSERT_EQ(Table().endRewards.size(), 3u);
  EXPECT_NE(Table().endRewards[0]->GetComponent<Coupon>(), nullptr);
  EXPECT_EQ(Table().endRewards[1]->gameObject()->name(), "GoldBar");

  DataManager::SetCurrentLevel(2);
  ClearTable();
  spawner().RewardSpawn(engine::Template("Models/Coupons/FiveDollars"), kTableSpot);
  EXPECT_TRUE(Table().endRewards.empty());
}

TEST_F(MoneySpawnerTest, CashRainPicksTheUnitNearestToTwentyFivePiecesThenSpendsTheRest) {
  StartLevel();
  ClearTable();
  ItemManager::Instance->topValue = 300;
  spawner().CashRain(false);
  Step();
  ASSERT_TRUE(driver.RunUntil([this] { return !spawner().isSpawning; }, 10.0f));
  // The 27 fives make 135; the 14.5 left over is split from the largest unit down into 10, four
  // ones and 0.5.
  EXPECT_EQ(TableCounts(), (Counts{{10, 1}, {5, 27}, {1, 4}, {0.5f, 1}}));

  ClearTable();
  spawner().CashRain(true);
  ASSERT_TRUE(driver.RunUntil([this] { return !spawner().isSpawning; }, 10.0f));
  // With true the mix is 50 in fives, 50 in tens and 100 in twenties, 200 in all, while topValue
  // is still 300.
  EXPECT_EQ(TableCounts(), (Counts{{5, 10}, {10, 5}, {20, 5}}));
}

TEST_F(MoneySpawnerTest, TheSecondChanceRefillsFiveTimesWhatIsLeftToPayAndRaisesThePipe) {
  StartLevel([](Level& level) { level.bucketSpawnAmount = 1; });
  ClearTable();
  SetPrice(Basket(0), 3);
  Basket(0).payedValue = 1;
  PipeMovement::Instance->GoDownForSecondChange();
  // isSpawning is also false before the refill begins, so the wait asks for money on the table as
  // well. The basket lacks 3 - 1 = 2, five times that is 10, and one bill pays it.
  ASSERT_TRUE(driver.RunUntil([this] { return !TableCounts().empty() && !spawner().isSpawning; }, 10.0f));
  EXPECT_EQ(TableCounts(), (Counts{{10, 1}}));
  EXPECT_TRUE(driver.RunUntil([] { return PipeMovement::Instance->transform()->position().y == PipeMovement::kUpYPosition; }, 2.0f));
}

}  // namespace
