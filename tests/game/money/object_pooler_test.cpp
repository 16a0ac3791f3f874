/*
 * These tests fill an ObjectPooler from money templates and check which copies it makes and which
 * it hands out. StartObjectPool takes a top value and makes inactive copies of the units strictly
 * below it. GetPooledObject then searches those copies by exact base value and may add one when
 * none is free. A copy counts as free while its object is inactive, so activation by the caller is
 * what reserves it.
 */
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "game/content/gameplay_templates.h"
#include "game/money/money_base.h"
#include "game/money/object_pooler.h"
#include "tests/support/engine_fixture.h"

namespace {

class ObjectPoolerTest : public testing_support::EngineTest {
 protected:
  ObjectPoolerTest() {
    GameplayTemplates::Register();
    pool = engine::GameObject::Create("ObjectPooler")->AddComponent<ObjectPooler>();
    pool->itemsToPool = GameplayTemplates::MoneyPool(false);
    // The list is put in place before StartObjectPool runs, because the last test edits its final
    // entry first.
    pool->thePool = pool->itemsToPool;
  }

  // Groups the copies by base value. The float keys compare exactly, so a lookup must use the
  // literal the template stores, such as 0.1f.
  std::map<float, int> Counts() const {
    std::map<float, int> counts;
    for (const auto& object : pool->pooledObjects) ++counts[object->GetComponent<MoneyBase>()->baseValue];
    return counts;
  }

  ObjectPooler* pool;
};

TEST_F(ObjectPoolerTest, FillsEveryUnitBelowTheTopValueWalkingDown) {
  pool->StartObjectPool(23);
  const auto counts = Counts();
  const std::map<float, int> expected{{20, 4}, {10, 5}, {5, 5}, {1, 11}, {0.5f, 5}, {0.25f, 5}, {0.1f, 5}};
  for (const auto& [unit, count] : expected) EXPECT_EQ(counts.at(unit), count) << unit;
  for (const float unit : {2000.0f, 1000.0f, 500.0f, 200.0f, 100.0f, 50.0f}) EXPECT_EQ(counts.count(unit), 0u) << unit;
  EXPECT_GT(counts.at(0.05f), 0);
  EXPECT_GT(counts.at(0.01f), 0);
  for (const auto& object : pool->pooledObjects) {
    EXPECT_FALSE(object->activeSelf());
    EXPECT_EQ(object->transform()->parent(), pool->transform());
  }
}

TEST_F(ObjectPoolerTest, ATopValueEqualToAUnitMakesNoneOfItAndTheFirstIsMadeOnDemand) {
  pool->StartObjectPool(20);
  EXPECT_EQ(Counts().count(20), 0u);
  const std::size_t made = pool->pooledObjects.size();
  engine::GameObject* twenty = pool->GetPooledObject(20);
  ASSERT_NE(twenty, nullptr);
  EXPECT_EQ(twenty->GetComponent<MoneyBase>()->baseValue, 20.0f);
  EXPECT_EQ(pool->pooledObjects.size(), made + 1);
}

TEST_F(ObjectPoolerTest, HandsOutTheFirstFreeCopyInCreationOrder) {
  pool->StartObjectPool(5);
  std::vector<engine::GameObject*> ones;
  for (const auto& object : pool->pooledObjects) {
    if (object->GetComponent<MoneyBase>()->baseValue == 1) ones.push_back(object.get());
  }
  ASSERT_GE(ones.size(), 2u);
  engine::GameObject* first = pool->GetPooledObject(1);
  EXPECT_EQ(first, ones[0]);
  EXPECT_EQ(pool->GetPooledObject(1), first) << "a copy is free until the caller activates it";
  // Activating the first copy makes the search skip it; deactivating it below puts it ahead of
  // ones[1] again.
  first->SetActive(true);
  EXPECT_EQ(pool->GetPooledObject(1), ones[1]);
  first->SetActive(false);
  EXPECT_EQ(pool->GetPooledObject(1), first);
  EXPECT_EQ(pool->GetPooledObject(0.1f)->GetComponent<MoneyBase>()->baseValue, 0.1f)
      << "units compare exactly as stored";
}

TEST_F(ObjectPoolerTest, AValueWithoutAnExpandableTemplateGetsNothing) {
  pool->thePool.back().shouldExpand = false;  // 0.01
  pool->StartObjectPool(0.5f);
  EXPECT_EQ(pool->GetPooledObject(3), nullptr);
  int free = 0;
  // Each coin must be activated, or the same one would come back every time. The limit of 100 ends
  // the loop if the pool kept growing, and the last check would then fail.
  while (free < 100) {
    engine::GameObject* coin = pool->GetPooledObject(0.01f);
    if (!coin) break;
    coin->SetActive(true);
    ++free;
  }
  EXPECT_GT(free, 0) << "the filled copies are handed out, then no more are made";
  EXPECT_EQ(pool->GetPooledObject(0.01f), nullptr);
}

}  // namespace
