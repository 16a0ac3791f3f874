/*
 * Plays out how a level ends at the table: lost when nothing that can pay is left, won when the
 * last basket's change is dealt, and what becomes of the remaining money afterwards. Payments go
 * through the basket trigger, so count-downs, change and fail checks run in their real order and
 * overlap in time. Every end is recorded in ends, which shows both a wrong result and an end
 * reported twice. Screens, tutorial and piggy bank are reached through hooks, which the tests
 * replace with counters.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <vector>

#include "engine/core/lifetime.h"
#include "game/baskets/item_manager.h"
#include "game/money/reward.h"
#include "tests/game/support/level_fixture.h"

namespace {

// Two baskets of 10 on a table the test fills.
class MoneyTableTest : public game_testing::LevelTest {
 protected:
  // Some tests call this again to begin a new level within one test. It therefore clears ends and
  // subscribes anew, and hooks have to be installed after it, since the starting scene puts in its
  // own. Prices are fixed at 10 so that one bill pays a basket exactly.
  void SetUp() override {
    StartLevel([](Level& level) { level.bucketSpawnAmount = 2; });
    ClearTable();
    for (const auto& basket : Baskets()) SetPrice(*basket, 10);
    ends.clear();
    levelEnd = GamePlay().OnLevelEnd.Subscribe([this](bool win) { ends.push_back(win); });
  }

  Reward& LoosePickup(const char* name) {
    // Creating the object is not enough: it has to be entered in the table's list of rewards to
    // take part in the fail check and the end of the level.
    engine::GameObject* object = engine::Instantiate(engine::Template(name), nullptr, kTableSpot, glm::quat(1, 0, 0, 0));
    Table().AddEndReward(object->GetComponent<Reward>());
    return *object->GetComponent<Reward>();
  }

  // Pays every basket exactly, through the trigger.
  void BuyAll() {
    // The baskets are paid in the same frame, but each deals its change in its own time, so the
    // level is not yet won when this returns.
    for (const auto& basket : Baskets()) Drop(LooseMoney(10), *basket);
  }

  std::vector<bool> ends;
  engine::Subscription levelEnd;
};

TEST_F(MoneyTableTest, TheLevelIsLostOnlyWhenNothingIsLeftToPayWith) {
  const struct {
    const char* what;
    std::function<void()> lay;
    bool lost;
  } cases[] = {
      {"an empty table", [] {}, true},
      {"a loose bill", [this] { LooseMoney(1); }, false},
      {"a gold pickup, which pays like money", [this] { LoosePickup("Models/Inventory/GoldCoin"); }, false},
      {"only a coupon", [this] { LoosePickup("Models/Coupons/TenDollars"); }, true},
  };
  // A gold pickup keeps the level alive because it can pay by itself. A coupon only lowers a
  // price, so a table with nothing but a coupon is lost.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    int failPanels = 0;
    Hooks().endScreens.initializeFailUI.Install([&failPanels] { ++failPanels; });
    c.lay();
    Table().CheckFailGame();
    EXPECT_EQ(ends, c.lost ? std::vector<bool>{false} : std::vector<bool>{});
    driver.RunFor(2.1f);
    EXPECT_EQ(failPanels, c.lost ? 1 : 0) << "the fail panel opens 2 s after a loss";
  }
}

TEST_F(MoneyTableTest, APlayThatLeavesNothingToPayWithLosesTheLevelWithoutACountDown) {
  const struct {
    const char* what;
    std::function<void()> play;
    bool spare;  // a bill is left on the table
    bool lost;
  } cases[] = {
      // A tag starts at 1: the first piece into a basket of 10 counts it up, not down.
      {"the last piece counts a tag up", [this] { Drop(LooseMoney(5), Basket(0)); }, false, true},
      {"the last piece buys one basket exactly", [this] { Drop(LooseMoney(10), Basket(0)); }, false, true},
      {"a bill is left after a count up", [this] { Drop(LooseMoney(5), Basket(0)); }, true, false},
      {"a bill is left after an exact buy", [this] { Drop(LooseMoney(10), Basket(0)); }, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    // The spare bill lies one unit to the side, away from the piece that is dropped.
    if (c.spare) LooseMoney(1, kTableSpot + glm::vec3(-1.0f, 0.0f, 0.0f));
    c.play();
    // Long enough for the count-up or the change to finish and for a loss to be reported; with a
    // spare bill the whole time has to pass without an end.
    driver.RunFor(5.0f);
    EXPECT_EQ(ends, c.lost ? std::vector<bool>{false} : std::vector<bool>{});
  }
}

TEST_F(MoneyTableTest, AnUnpaidCountDownWhileStartMoneyIsStillComingWaitsForIt) {
  bool down = false;
  engine::Subscription end = MoneySpawner::Instance->MoneyEndEvent.Subscribe([&down] { down = true; });
  played.automaticSpawnMoney = true;
  MoneySpawner::Instance->StartMoneySpawn(23);
  Step(3);
  ASSERT_TRUE(Table().endMoneys.empty()) << "the largest units come first and 23 needs none of them";
  ASSERT_TRUE(MoneySpawner::Instance->isSpawning);
  // The table is empty, which would be a loss if the check did not see that the spawner is still
  // busy.
  Table().CheckFailGame();
  ASSERT_TRUE(driver.RunUntil([&down] { return down; }, 10.0f));
  Step();
  EXPECT_TRUE(ends.empty());
}

TEST_F(MoneyTableTest, ABasketsChangeBlocksTheFailCheckUntilItIsThrownThenTheCheckRuns) {
  Bucket& first = Basket(0);
  Bucket& second = Basket(1);
  Money& one = LooseMoney(1);
  // The tag shows the whole price, so a payment counts it down.
  second.price->UpdateItemCost();
  driver.RunFor(0.5f);
  Drop(LooseMoney(10), first);
  // The basket was paid exactly, but its change still takes time, and the lock marks that span.
  ASSERT_TRUE(driver.RunUntil([&first] { return first.returnChangeLock; }, 2.0f));
  // The last piece goes into the other basket; its count-down ends unpaid during the change.
  Drop(one, second);
  driver.RunFor(1.0f);
  EXPECT_TRUE(Table().IsDealingChange());
  // The second basket still lacks 9 and the table is empty, so only the change in progress holds
  // the loss back. It could have brought new money, and a loss reported now would come too early.
  EXPECT_TRUE(ends.empty()) << "a change of nothing is still on its way";
  // The check that was held back has to be made up for when the change ends; no further payment
  // would start it, and the level would hang.
  ASSERT_TRUE(RunUntilDealt());
  Step();
  EXPECT_EQ(ends, std::vector<bool>{false}) << "once the change is thrown, nothing is left for the other basket";
}

TEST_F(MoneyTableTest, ChangeDealtAfterTheLevelWasDecidedLeavesItDecided) {
  Drop(LooseMoney(10), Basket(0));
  ASSERT_TRUE(driver.RunUntil([this] { return Basket(0).returnChangeLock; }, 2.0f));
  // The level is ended by hand while the change is still under way. When that change is dealt, the
  // table is empty and the second basket unpaid, yet neither a loss nor a second win may follow.
  GamePlay().LevelCompleted();
  ASSERT_TRUE(RunUntilDealt());
  EXPECT_EQ(GamePlay().gameState, GameState::end);
  Drop(LooseMoney(10), Basket(1));
  EXPECT_FALSE(Basket(1).isPurchased) << "no play after the end";
  EXPECT_EQ(ends, std::vector<bool>{true});
}

TEST_F(MoneyTableTest, TheLastBasketsChangeWinsTheLevelAndTheTableStopsWithoutAPiggyBankNamingItsSlot) {
  // Empties the whole group of piggy bank hooks, so the table finds no place to send the money to.
  Hooks().piggyBank = {};
  int hidden = 0;
  Hooks().hud.hide.Install([&hidden] { ++hidden; });
  Hooks().tutorial.hide.Install([&hidden] { ++hidden; });
  LooseMoney(5);
  BuyAll();
  ASSERT_TRUE(RunUntilDealt());
  // The first change is dealt while the second basket is still waiting for its own, so the level
  // may not be won yet.
  EXPECT_TRUE(ends.empty());
  ASSERT_TRUE(RunUntilDealt());
  EXPECT_EQ(ends, std::vector<bool>{true});
  EXPECT_EQ(hidden, 2);
  driver.RunFor(5.0f);
  EXPECT_EQ(Table().endMoneys.size(), 1u) << "the money stays where it lies";
  EXPECT_EQ(log.Count(engine::LogType::Error, "piggyBank.enterPoint"), 1);
  // Errors and exceptions are added up to show that the missing hook is reported once and that
  // nothing after it fails because of it.
  EXPECT_EQ(log.Count(engine::LogType::Error) + log.Count(engine::LogType::Exception), 1);
}

TEST_F(MoneyTableTest, AWonLevelsMoneyFliesIntoThePiggyBankAndPickupsShrinkAway) {
  int down = 0, fullness = 0, piggyPanel = 0;
  const glm::vec3 slot{0.0f, 1.5f, -1.0f};
  // The scene's own bank and screens install theirs when the scene wakes.
  auto watch = [&] {
    Hooks().piggyBank.enterPoint.Install([slot] { return std::optional<glm::vec3>(slot); });
    Hooks().piggyBank.getDown.Install([&down] { ++down; });
    Hooks().piggyBank.checkFullness.Install([&fullness] { ++fullness; });
    Hooks().endScreens.initializePiggyUI.Install([&piggyPanel] { ++piggyPanel; });
  };
  // Installed only after the level has started, and again after the second SetUp, because a waking
  // scene would overwrite these counters.
  watch();
  Money& five = LooseMoney(5);
  Money& one = LooseMoney(1, kTableSpot + glm::vec3(-1, 0, 0));
  Reward& coupon = LoosePickup("Models/Coupons/TenPercent");
  BuyAll();
  ASSERT_TRUE(driver.RunUntil([this] { return !ends.empty(); }, 10.0f));
  EXPECT_EQ(down, 1);
  driver.RunFor(1.6f);
  // The collider becomes a trigger when the piece has reached the bank, so it no longer pushes
  // against anything.
  EXPECT_TRUE(five.myCollider->isTrigger()) << "swallowed by the bank";
  driver.RunFor(1.0f);
  EXPECT_FALSE(coupon.gameObject()->activeSelf());
  // The value counts the money alone, 5 + 1; the coupon shrinks away and adds nothing.
  EXPECT_FLOAT_EQ(Table().endMoneyValue, 6.0f);
  EXPECT_TRUE(one.myCollider->isTrigger());
  driver.RunFor(2.0f);
  // The fullness step comes after the money has arrived and takes the place of the piggy panel, so
  // the two are not both expected in one ending.
  EXPECT_EQ(fullness, 1);
  EXPECT_EQ(piggyPanel, 0);

  // With nothing left on the table the piggy panel opens at once, without a fullness step.
  SetUp();
  watch();
  // Only fullness is set back; piggyPanel is still 0 from the first half, so 1 below means it
  // opened once.
  fullness = 0;
  BuyAll();
  ASSERT_TRUE(driver.RunUntil([this] { return !ends.empty(); }, 10.0f));
  driver.RunFor(1.6f);
  EXPECT_EQ(piggyPanel, 1);
  driver.RunFor(3.0f);
  EXPECT_EQ(fullness, 0);
}

TEST_F(MoneyTableTest, AVipBasketTakesTheEndInsteadOfThePiggyBank) {
  int down = 0, vip = 0;
  Hooks().piggyBank.enterPoint.Install([] { return std::optional<glm::vec3>(glm::vec3(0.0f)); });
  Hooks().piggyBank.getDown.Install([&down] { ++down; });
  engine::Subscription offer = Table().VipBucketEndEvent.Subscribe([&vip] { ++vip; });
  ItemManager::Instance->IsVip = true;
  BuyAll();
  ASSERT_TRUE(driver.RunUntil([this] { return !ends.empty(); }, 10.0f));
  // The VIP offer is raised once and the bank stays up, though a slot for it is installed.
  EXPECT_EQ(vip, 1);
  EXPECT_EQ(down, 0);
}

TEST_F(MoneyTableTest, CollectionSkipsAPieceThatIsGoneAndSendsTheRestToTheCounter) {
  std::vector<float> flown;
  int ranking = 0;
  Hooks().hud.currencyFlow.Install([&flown](glm::vec3, const engine::Template&, float value) { flown.push_back(value); });
  Hooks().endScreens.initializeWorldWideUI.Install([&ranking] { ++ranking; });
  // Equals 10 + 5 + 1, the money on the table; the collection sets it back to 0 even though one
  // piece never arrives.
  GamePlay().moneyInPiggyCurrent = 16;
  LooseMoney(10);
  engine::Ref<Money> five = &LooseMoney(5);
  LooseMoney(1);
  Table().CollectAllMoneys();
  ASSERT_TRUE(driver.RunUntil([&flown] { return !flown.empty(); }, 3.0f));
  // The pieces leave one after another. Waiting for the first flight and then destroying the
  // second piece removes it in the middle of the running collection, which has to step over the
  // gap: 10 and 1 arrive, and the sum is 11, not 16.
  engine::Destroy(five->gameObject());
  driver.RunFor(1.5f);
  EXPECT_EQ(flown, (std::vector<float>{10, 1}));
  EXPECT_FLOAT_EQ(Table().endMoneyValue, 11.0f);
  EXPECT_TRUE(Table().endMoneys.empty());
  EXPECT_EQ(GamePlay().moneyInPiggyCurrent, 0.0f);
  EXPECT_EQ(ranking, 1);
}

TEST_F(MoneyTableTest, TheCrackedPiggyBankBurstsItsMoneyOntoTheTable) {
  const glm::vec3 slot{0.0f, 1.0f, -1.5f};
  int moneyPanel = 0;
  Hooks().piggyBank.enterPoint.Install([slot] { return std::optional<glm::vec3>(slot); });
  Hooks().endScreens.initializeMoneyUI.Install([&moneyPanel] { ++moneyPanel; });
  // This bill must not turn up among the burst pieces, nor be counted with them.
  LooseMoney(20);
  GamePlay().moneyInPiggyCurrent = 12.5f;
  Table().SpawnPiggyMoney();
  std::map<float, int> burst;
  for (const auto& money : Table().endMoneys) {
    ++burst[money->baseValue];
    EXPECT_EQ(money->gameObject()->layer(), MoneyBase::kPiggyBurstLayer);
    EXPECT_TRUE(money->gameObject()->activeSelf());
    // No frame has run since the spawn, so all the pieces still sit exactly at the slot.
    EXPECT_NEAR(glm::length(money->transform()->position() - slot), 0.0f, 1e-4f);
  }
  // 12.5 is split with as many of each unit as fit: one 10, two ones and one 0.5.
  EXPECT_EQ(burst, (std::map<float, int>{{10, 1}, {1, 2}, {0.5f, 1}})) << "the table's old list is emptied first";
  driver.RunFor(1.6f);
  EXPECT_EQ(moneyPanel, 1);
}

}  // namespace
