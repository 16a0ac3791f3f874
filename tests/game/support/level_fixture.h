#pragma once

#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/physics/collider.h"
#include "game/baskets/bucket.h"
#include "game/baskets/bucket_manager.h"
#include "game/baskets/price_ui.h"
#include "game/challenge/achievement_level.h"
#include "game/challenge/achievement_manager.h"
#include "game/level/level.h"
#include "game/level/level_hooks.h"
#include "game/level/level_manager.h"
#include "game/money/money.h"
#include "game/money/money_manager.h"
#include "game/money/money_spawner.h"
#include "game/money/object_pooler.h"
#include "game/money/reward.h"
#include "tests/game/support/game_fixture.h"

namespace game_testing {

// The game scene with a level being played. The level is a copy of a shipped one that a test
// may change before it starts; its baskets, the money table and the pool are the scene's own.
class LevelTest : public GameTest {
 protected:
  // A point on the money table, away from where the start money lands.
  static constexpr glm::vec3 kTableSpot{2.5f, 0.3f, -4.0f};

  // Loads the game scene and plays a copy of the `index`th shipped level, changed by `adjust`.
  void StartLevel(std::function<void(Level&)> adjust = {}, std::size_t index = 0) {
    Load(GamePlayManager::kGameScene);
    played = *root().Levels()[index];
    if (adjust) adjust(played);
    LevelManager::Instance->level = &played;
    moneyDown = false;
    engine::Subscription down = MoneySpawner::Instance->MoneyEndEvent.Subscribe([this] { moneyDown = true; });
    ASSERT_TRUE(driver.RunUntil([this] { return moneyDown; }, 30.0f)) << "the start money never came down";
    // The pipe goes up and the pieces settle.
    driver.RunFor(2.0f);
  }

  // Plays `level` from the challenge list (the game scene loads again with it) until its start
  // money is down.
  void PlayChallenge(AchievementLevel& level) {
    Load(GamePlayManager::kGameScene);
    AchievementManager::Instance->ActivateAchievementLevel(&level);
    Step();
    moneyDown = false;
    engine::Subscription down = MoneySpawner::Instance->MoneyEndEvent.Subscribe([this] { moneyDown = true; });
    ASSERT_TRUE(driver.RunUntil([this] { return moneyDown; }, 30.0f)) << "the start money never came down";
  }

  MoneyManager& Table() const { return *MoneyManager::Instance; }
  std::vector<engine::Ref<Bucket>>& Baskets() const { return BucketManager::Instance->BucketList; }
  Bucket& Basket(std::size_t index = 0) const { return *Baskets().at(index); }
  GamePlayManager& GamePlay() const { return *GamePlayManager::Instance; }
  LevelHooks& Hooks() const { return LevelHooks::Current(); }

  // Gives the basket a new price, as the item manager would.
  static void SetPrice(Bucket& bucket, float price) {
    bucket.itemCost = price;
    bucket.firstItemCost = price;
  }

  // A pooled piece lying on the table, listed as loose money.
  Money& LooseMoney(float value, glm::vec3 at = kTableSpot) {
    engine::GameObject* object = ObjectPooler::SharedInstance->GetPooledObject(value);
    EXPECT_NE(object, nullptr) << "no piece of " << value;
    object->transform()->SetPosition(at);
    object->SetLayer(MoneyBase::kPickableLayer);
    object->SetActive(true);
    Money* money = object->GetComponent<Money>();
    Table().AddEndMoney(money);
    return *money;
  }

  // Puts the piece into the basket's trigger volume and lets physics take it in.
  void Drop(MoneyBase& piece, Bucket& basket) {
    piece.transform()->SetPosition(basket.transform()->position() + glm::vec3(0.0f, 0.15f, 0.0f));
    Step(3);
  }

  // Takes the piece out of its basket onto the table.
  void Lift(MoneyBase& piece, glm::vec3 to = kTableSpot) {
    piece.transform()->SetPosition(to);
    Step(3);
  }

  // Every loose piece and pickup leaves the table.
  void ClearTable() {
    Table().PruneLists();
    for (const auto& money : Table().endMoneys) money->gameObject()->SetActive(false);
    for (const auto& reward : Table().endRewards) reward->gameObject()->SetActive(false);
    Table().endMoneys.clear();
    Table().endRewards.clear();
  }

  // The values of the change pieces stacked in the basket, in its list's order.
  static std::vector<float> ChangeValues(const Bucket& basket) {
    std::vector<float> values;
    for (const auto& piece : basket.spawnedChangeMoneys) values.push_back(piece->GetComponent<MoneyBase>()->baseValue);
    return values;
  }

  // Runs until one more basket's change is on the table and it counts as bought.
  bool RunUntilDealt() {
    const int before = BucketManager::Instance->PurchasedBucketCount;
    return driver.RunUntil([before] { return BucketManager::Instance->PurchasedBucketCount > before; }, 10.0f);
  }

  Level played;
  bool moneyDown = false;
};

}  // namespace game_testing
