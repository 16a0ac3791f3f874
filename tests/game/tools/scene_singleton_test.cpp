/*
 * Tests two scene-level helpers: a singleton component that survives scene loads, and a pool that
 * hands out copies of templates. The singleton tests count Init calls on a small subclass to show
 * that a copy is initialised once, whether it is recorded when it wakes or looked up through
 * Instance. The pool tests follow one object through being handed out, returned, reused and
 * destroyed.
 */
#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "game/tools/pool_manager.h"
#include "game/tools/scene_singleton.h"
#include "tests/support/engine_fixture.h"

namespace {

class Jukebox : public FeskTools::SceneSingleton<Jukebox> {
 public:
  // Static, so it outlives each test; the fixture's constructor sets it back to zero.
  static inline int inits = 0;
  void Init() override { ++inits; }
};

class SceneSingletonTest : public testing_support::EngineTest {
 protected:
  SceneSingletonTest() { Jukebox::inits = 0; }
};

TEST_F(SceneSingletonTest, TheFirstCopyIsKeptAcrossLoadsAndALaterOneRemovesItself) {
  engine.RegisterScene("Empty", [] {});
  Jukebox* first = engine::GameObject::Create("Jukebox")->AddComponent<Jukebox>();
  EXPECT_EQ(Jukebox::Instance(), first);
  EXPECT_EQ(Jukebox::inits, 1);

  engine::GameObject* other = engine::GameObject::Create("Another jukebox");
  // The duplicate is removed during AddComponent, so its returned pointer must not be used and the
  // test asks the object instead.
  other->AddComponent<Jukebox>();
  EXPECT_EQ(other->GetComponent<Jukebox>(), nullptr) << "removed at once";
  EXPECT_EQ(log.Count(engine::LogType::Error, "Another instance of Jukebox is already exist! Destroying self..."), 1);
  EXPECT_EQ(Jukebox::inits, 1);

  engine::SceneManager::LoadScene("Empty");
  // The load is carried out by the frame step, so the check has to come after it.
  Step();
  EXPECT_EQ(Jukebox::Instance(), first) << "kept across the load";
}

TEST_F(SceneSingletonTest, InstanceFindsAnUnrecordedCopyAndInitialisesItOnce) {
  // Asking does not create a copy; with none in the scene the result is null.
  EXPECT_EQ(Jukebox::Instance(), nullptr);
  engine::GameObject* holder = engine::GameObject::Create("Holder");
  holder->SetActive(false);
  Jukebox* box = holder->AddComponent<Jukebox>();  // not awake while inactive
  EXPECT_EQ(Jukebox::Instance(), nullptr) << "inactive objects are not found";
  holder->SetActive(true);
  EXPECT_EQ(Jukebox::Instance(), box);
  EXPECT_EQ(Jukebox::inits, 1);
  engine::DestroyImmediate(box);
  // DestroyImmediate needs no frame, and Instance must not return the dead component.
  EXPECT_EQ(Jukebox::Instance(), nullptr);
}

class PoolManagerTest : public testing_support::EngineTest {
 protected:
  FeskTools::PoolManager pool;
  PoolManagerTest() {
    // Both templates build an object called "made", so the name "Coin" checked below can't come
    // from the factory itself.
    engine::Template::Register("Coin", [] { return engine::GameObject::Create("made"); });
    engine::Template::Register("Bill", [] { return engine::GameObject::Create("made"); });
    // The order sets the unit numbers: 0 is Coin and 1 is Bill.
    pool.SetUnits({engine::Template("Coin"), engine::Template("Bill")});
  }
};

TEST_F(PoolManagerTest, HandsOutPooledCopiesByTheirUnitAndMakesNewOnesWhenNoneIsLeft) {
  engine::GameObject* coin = pool.GetObjectFromPool(0);
  ASSERT_NE(coin, nullptr);
  EXPECT_EQ(coin->name(), "Coin");
  EXPECT_TRUE(coin->activeSelf());
  pool.AddObjectToPool(coin);
  EXPECT_FALSE(coin->activeSelf());

  engine::GameObject* bill = pool.GetObjectFromPool(1);
  // A coin is waiting in the pool at this point, so a lookup that ignored the unit would return
  // it.
  EXPECT_NE(bill, coin) << "the pooled coin is not a bill";
  EXPECT_EQ(pool.GetObjectFromPool(0), coin);
  EXPECT_TRUE(coin->activeSelf());
  EXPECT_NE(pool.GetObjectFromPool(0), coin) << "taken out of the pool";
  EXPECT_THROW(pool.GetObjectFromPool(2), std::out_of_range);
  // Three copies have been made and none is pooled, so the 2 is the number of units.
  EXPECT_EQ(pool.GetObjectCount(), 2);
}

TEST_F(PoolManagerTest, RandomCopiesAndClearing) {
  engine::GameObject* made = pool.GetRandomObjectFromPool();
  ASSERT_NE(made, nullptr);
  EXPECT_TRUE(made->name() == "Coin" || made->name() == "Bill");
  pool.AddObjectToPool(made);
  // With one copy waiting, the random request has to reuse it whichever unit it belongs to.
  EXPECT_EQ(pool.GetRandomObjectFromPool(), made);
  pool.AddObjectToPool(made);
  // The Ref tests false once its object is destroyed, which a raw pointer could not show.
  const engine::Ref<engine::GameObject> pooled = made;
  pool.ClearPool();
  Step();
  EXPECT_FALSE(pooled);
  EXPECT_NE(pool.GetRandomObjectFromPool(), nullptr);

  // With no units there is nothing to choose from, so the answer is null and not an exception.
  FeskTools::PoolManager empty;
  EXPECT_EQ(empty.GetRandomObjectFromPool(), nullptr);
}

}  // namespace
