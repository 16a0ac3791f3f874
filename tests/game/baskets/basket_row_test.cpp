/*
 * Checks how a level fills its row of baskets: where they stand, which items they sell, at what
 * price, and what happens when there are too few items or none. StartLevel plays a level of the
 * content, while StartCryptoLevel hands the item manager its candidates directly. Baskets are
 * indexed in spawn order, which is not the order from left to right, and the lists of items and
 * places follow the same order. Items are compared by pointer, so equal means the very same
 * catalogue entry.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "game/baskets/bucket_lid.h"
#include "game/baskets/bucket_spawner.h"
#include "game/baskets/item_manager.h"
#include "game/baskets/vip_bucket.h"
#include "game/money/pipe_movement.h"
#include "tests/game/support/level_fixture.h"

namespace {

class BasketRowTest : public game_testing::LevelTest {
 protected:
  // An entry is null where a basket was given no item, so the list always has one entry for each
  // basket.
  std::vector<const Item*> RowItems() const {
    std::vector<const Item*> items;
    for (const auto& basket : Baskets()) items.push_back(basket->myItem);
    return items;
  }

  // Keeps the order of the content, because one test compares the whole list with the item
  // manager's candidates.
  std::vector<const Item*> Catalogue() const {
    std::vector<const Item*> items;
    for (const auto& item : root().AllItemList) items.push_back(item.get());
    return items;
  }

  // A moneyToCrypto level drawing from `candidates`, started without waiting for money.
  void StartCryptoLevel(std::vector<const Item*> candidates) {
    // The level, the mode and the candidates are set after the scene has loaded and before the
    // driver runs on to the first basket. The level is a copy held by the fixture, so its address
    // stays good after this method returns.
    Load(GamePlayManager::kGameScene);
    played = *root().Levels()[3];
    LevelManager::Instance->level = &played;
    GamePlay().gameType = GameType::moneyToCrypto;
    ItemManager::Instance->CryptoModels = std::move(candidates);
    // A failed ASSERT leaves only this helper, not the test that called it, and it needs a void
    // return type.
    ASSERT_TRUE(driver.RunUntil([this] { return !Baskets().empty(); }, 1.0f));
  }
};

// Baskets stand 1.5 apart around 0, so an even row starts at -0.75. In a row of five, Basket(2) is
// at the far left, -3, and Basket(3) is just right of the middle, 1.5. These values are exact as
// floats, so plain equality holds.
TEST_F(BasketRowTest, RowsAreLaidOutFromTheMiddleThenLeftThenRight) {
  const std::vector<std::vector<float>> rows = {
      {0}, {-0.75f, 0.75f}, {0, -1.5f, 1.5f}, {-0.75f, -2.25f, 0.75f, 2.25f}, {0, -1.5f, -3, 1.5f, 3},
  };
  for (std::size_t n = 1; n <= rows.size(); ++n) EXPECT_EQ(BucketSpawner::RowPositions(static_cast<int>(n)), rows[n - 1]) << n;
}

TEST_F(BasketRowTest, AFiveBasketRowStandsInSpawnOrderWithItsItemsAndPrices) {
  StartLevel([](Level& level) { level.bucketSpawnAmount = 5; }, 3);
  ASSERT_EQ(Baskets().size(), 5u);
  const std::vector<float> places = BucketSpawner::RowPositions(5);
  float sum = 0;
  for (std::size_t i = 0; i < 5; ++i) {
    const Bucket& basket = Basket(i);
    EXPECT_FLOAT_EQ(basket.transform()->localPosition().x, places[i]);
    ASSERT_NE(basket.myItem, nullptr);
    EXPECT_EQ(basket.itemCost, basket.myItem->itemValue);
    EXPECT_EQ(basket.price->itemNameTxt->text(), basket.myItem->itemName);
    EXPECT_EQ(basket.bucketLid->transform()->localScale(), glm::vec3(1.0f)) << "the basket has grown in";
    ASSERT_TRUE(basket.myItemModel);
    EXPECT_NEAR(glm::length(basket.myItemModel->position() - basket.itemCreatePos->position()), 0.0f, 1e-4f);
    sum += basket.itemCost;
  }
  EXPECT_FLOAT_EQ(ItemManager::Instance->topValue, sum);
  EXPECT_EQ(GamePlay().basketItems, RowItems()) << "a won level owns what the row sold";
  const std::vector<const Item*> items = RowItems();
  // The first three spawned stand side by side at 0, -1.5 and -3, and all three must differ.
  EXPECT_NE(items[0], items[1]);
  EXPECT_NE(items[1], items[2]);
  EXPECT_NE(items[0], items[2]);
  for (const Item* item : items) EXPECT_FALSE(item->IsUnlock()) << "random levels sell what is not owned yet";
}

// The items go out in spawn order, so the first on the level's list stands in the middle and the
// second to its left.
TEST_F(BasketRowTest, AFixedLevelSellsItsItemsInOrder) {
  StartLevel();
  std::vector<const Item*> expected;
  for (const auto& item : played.ItemsOnLevel) expected.push_back(item.get());
  EXPECT_EQ(RowItems(), expected);
  EXPECT_FLOAT_EQ(ItemManager::Instance->topValue, 1.99f + 2.49f + 3.75f);
}

TEST_F(BasketRowTest, WithTwoUnownedItemsLeftRandomLevelsDrawFromTheWholeCatalogue) {
  const std::vector<const Item*> all = Catalogue();
  // Leaves only the first two items unowned, one short of three. It has to happen before the level
  // starts, since the candidates are chosen then.
  for (std::size_t i = 2; i < all.size(); ++i) all[i]->SetIsUnlock(true);
  StartLevel({}, 3);
  EXPECT_EQ(ItemManager::Instance->ActiveModels, all);
}

// Neighbours are baskets spawned one after the other. With two candidates a row of three reads A,
// B, A, so the third basket, at 1.5, stands beside the first, at 0, with the same item. A single
// candidate fills the whole row.
TEST_F(BasketRowTest, FewerThanThreeCandidatesMayRepeatButNeighboursDifferWhileTheyCan) {
  const std::vector<const Item*> all = Catalogue();
  StartCryptoLevel({all[0], all[1]});
  const std::vector<const Item*> two = RowItems();
  EXPECT_NE(two[0], two[1]);
  EXPECT_NE(two[1], two[2]);
  for (const Item* item : two) EXPECT_TRUE(item == all[0] || item == all[1]);

  StartCryptoLevel({all[5]});
  EXPECT_EQ(RowItems(), std::vector<const Item*>(3, all[5]));
}

// The baskets still spawn, but without items. The error must come once and not on every frame of
// the 2 seconds, and the money pool and the pipe stay untouched.
TEST_F(BasketRowTest, ALevelWithNothingToSellIsRefusedWithAnError) {
  StartCryptoLevel({});
  driver.RunFor(2.0f);
  EXPECT_EQ(log.Count(engine::LogType::Error, "has no items to sell"), 1);
  for (const auto& basket : Baskets()) EXPECT_EQ(basket->myItem, nullptr);
  EXPECT_TRUE(ObjectPooler::SharedInstance->pooledObjects.empty());
  EXPECT_EQ(PipeMovement::Instance->transform()->position().y, PipeMovement::kUpYPosition) << "no money comes";
}

TEST_F(BasketRowTest, AGoldenBoxItemGetsAVipBasketOnlyWhenOneCanBeMade) {
  // The 21st level sells a golden-box item in its fourth basket; the scene's screens make its box.
  const auto golden = [this] { return Basket(3).myItem; };
  StartLevel({}, 20);
  ASSERT_TRUE(golden()->IsGoldenBoxItem);
  EXPECT_TRUE(ItemManager::Instance->IsVip);
  ASSERT_TRUE(ItemManager::Instance->VipBucket);
  // The box takes the place of the item's model in the basket, so both the model it replaces and
  // the normal basket's model must be switched off.
  auto* box = ItemManager::Instance->VipBucket->GetComponent<VipBucket>();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(Basket(3).myItemModel.get(), box->transform()) << "the box stands in for the item";
  EXPECT_FALSE(box->OldBucketItemTemplate->activeSelf());
  EXPECT_FALSE(Basket(3).bucketLid->NormalBucketModel->activeSelf());
  ASSERT_TRUE(GamePlay().vipSale);
  EXPECT_EQ(GamePlay().vipSale->item, golden());
  EXPECT_FALSE(GamePlay().vipSale->isBucketOpened);

  // A maker that cannot make one leaves the item in a normal basket.
  Bucket* asked = nullptr;
  StartLevel(
      [&](Level&) {
        // Recording the basket shows that the maker was really asked and declined. Without that, a
        // level that never asked would pass just as well.
        Hooks().createVipBucket.Install([&asked](Bucket& bucket, const Item&, engine::GameObject*) -> engine::GameObject* {
          asked = &bucket;
          return nullptr;
        });
      },
      20);
  EXPECT_EQ(asked, &Basket(3));
  EXPECT_FALSE(ItemManager::Instance->IsVip);
  EXPECT_FALSE(GamePlay().vipSale);
  EXPECT_TRUE(Basket(3).bucketLid->NormalBucketModel->activeSelf());
  // The counterpart of the first half: with no box, the item's own model has to stay visible.
  EXPECT_TRUE(Basket(3).myItemModel->gameObject()->activeSelf());
}

}  // namespace
