/*
 * Checks when scene loads take effect and what outlives them. The fixture registers three scenes
 * whose builders create one root object with a labelled Recorder, so the roots found and the
 * shared call log tell which builder ran. The first scene loads inside the call that asks for it,
 * while later requests wait until the test steps a frame.
 */
#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "tests/engine/core/recorder.h"
#include "tests/support/engine_fixture.h"

using engine::GameObject;
using engine::Ref;
using engine::SceneManager;

namespace {

class SceneTest : public testing_support::EngineTest {
 protected:
  SceneTest() {
    // The log is static and outlives a test, so entries of an earlier test would otherwise show up
    // here.
    Recorder::calls().clear();
    for (const char* name : {"Home", "Game", "Shop"}) {
      // The builder runs after the loop has ended, so it takes the pointer by value; the string
      // literal behind it lives on.
      SceneManager::RegisterScene(name, [name] {
        auto* r = GameObject::Create(std::string(name) + "Root")->AddComponent<Recorder>();
        // The expected log says "Home.Awake", not "r.Awake", so Awake has to run after this
        // assignment and not inside AddComponent.
        r->label = name;
      });
    }
  }
};

TEST_F(SceneTest, FirstSceneLoadsAtOnceAndHooksRunAroundIt) {
  std::vector<std::string> order;
  engine.AddLoadHook(engine::LoadHook::AfterFirstSceneLoad, [&] {
    order.push_back("after:" + std::to_string(GameObject::Find("HomeRoot") != nullptr));
  });
  // Added second but expected first: the order follows the load moment, not the order of adding.
  engine.AddLoadHook(engine::LoadHook::BeforeFirstSceneLoad, [&] { order.push_back("before"); });
  engine.LoadFirstScene("Home");
  EXPECT_EQ(order, (std::vector<std::string>{"before", "after:1"}));
  // No Start entry yet, because no frame has been stepped.
  EXPECT_EQ(Recorder::calls(), (std::vector<std::string>{"Home.Awake", "Home.OnEnable"}));
  EXPECT_EQ(SceneManager::GetActiveScene().name, "Home");
  // A hook added after its moment runs at once.
  bool late = false;
  engine.AddLoadHook(engine::LoadHook::AfterFirstSceneLoad, [&] { late = true; });
  EXPECT_TRUE(late);
}

TEST_F(SceneTest, LoadsAreDeferredAndTheLastRequestOfAFrameWins) {
  engine.LoadFirstScene("Home");
  std::vector<std::string> loaded;
  auto sub = SceneManager::sceneLoaded().Subscribe([&](const engine::Scene& s) { loaded.push_back(s.name); });
  SceneManager::LoadScene("Game");
  SceneManager::LoadScene("Shop");
  EXPECT_EQ(SceneManager::GetActiveScene().name, "Home");
  Step();
  EXPECT_EQ(loaded, (std::vector<std::string>{"Shop"}));
  EXPECT_EQ(GameObject::Find("HomeRoot"), nullptr);
  EXPECT_NE(GameObject::Find("ShopRoot"), nullptr);
  EXPECT_EQ(GameObject::Find("GameRoot"), nullptr);
}

TEST_F(SceneTest, PersistentObjectsSurviveLoadsWithTheirChildren) {
  engine.LoadFirstScene("Home");
  GameObject* keeper = GameObject::Create("Keeper");
  GameObject* keptChild = GameObject::Create("KeptChild", keeper->transform());
  engine::DontDestroyOnLoad(keptChild);  // applies to the root
  // A Ref tests false once its object is destroyed, so it can be checked after the load, when a
  // raw pointer would dangle.
  Ref<GameObject> homeRoot(GameObject::Find("HomeRoot"));
  SceneManager::LoadScene("Game");
  Step();
  EXPECT_FALSE(homeRoot);
  EXPECT_TRUE(keeper->IsAlive());
  EXPECT_TRUE(keptChild->IsAlive());
  // An unregistered name logs one error and leaves the current scene active.
  SceneManager::LoadScene("Nowhere");
  Step();
  EXPECT_EQ(log.Count(engine::LogType::Error, "Scene 'Nowhere' is not registered"), 1);
  EXPECT_EQ(SceneManager::GetActiveScene().name, "Game");
}

}  // namespace
