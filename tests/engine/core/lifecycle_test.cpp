/*
 * Pins down the order in which components receive their lifecycle calls, along with templates,
 * lookups and systems that join late. Recorder components append "label.Call" to one static list,
 * and tests read and empty it with Take() between actions, so each expectation covers only what
 * happened since the last Take(). Awake and OnEnable come as soon as an active object gets a
 * component, while Start and the updates need a Step.
 */
#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "tests/engine/core/recorder.h"
#include "tests/support/engine_fixture.h"

using engine::GameObject;
using Calls = std::vector<std::string>;

namespace {

class LifecycleTest : public testing_support::EngineTest {
 protected:
  // The list is static and outlives a test, so calls left by an earlier test must be dropped.
  LifecycleTest() { Recorder::calls().clear(); }

  // On an active object AddComponent has already run Awake and OnEnable when the label is set, so
  // those two are recorded under the default "r". Tests that care about the label discard them
  // with Take(), or add to an inactive object.
  static Recorder* Add(GameObject* go, const std::string& label) {
    auto* r = go->AddComponent<Recorder>();
    r->label = label;
    return r;
  }
  static Calls Take() { return std::exchange(Recorder::calls(), {}); }
};

TEST_F(LifecycleTest, ActiveObjectWakesAtOnceAndStartsBeforeItsFirstUpdate) {
  GameObject* go = GameObject::Create("a");
  go->AddComponent<Recorder>();
  EXPECT_EQ(Take(), (Calls{"r.Awake", "r.OnEnable"}));
  Step();
  EXPECT_EQ(Take(), (Calls{"r.Start", "r.Update", "r.LateUpdate"}));
  Step();
  EXPECT_EQ(Take(), (Calls{"r.Update", "r.LateUpdate"}));
}

TEST_F(LifecycleTest, ObjectCreatedInactiveWakesOnFirstActivationOnly) {
  GameObject* go = GameObject::Create("a");
  go->SetActive(false);
  Add(go, "r");
  Step();
  EXPECT_TRUE(Take().empty());

  go->SetActive(true);
  EXPECT_EQ(Take(), (Calls{"r.Awake", "r.OnEnable"}));
  Step();
  // Off and on again between two frames gives OnDisable and OnEnable immediately, but no second
  // Awake or Start.
  go->SetActive(false);
  go->SetActive(true);
  Step();
  EXPECT_EQ(Take(), (Calls{"r.Start", "r.Update", "r.LateUpdate", "r.OnDisable", "r.OnEnable", "r.Update",
                           "r.LateUpdate"}));
}

TEST_F(LifecycleTest, DisabledBehaviourAwakesButWaitsForEnableBeforeStart) {
  GameObject* go = GameObject::Create("a");
  go->SetActive(false);
  Recorder* r = Add(go, "r");
  // Disabled while the object is still inactive. Activation then brings Awake alone, and OnEnable
  // and Start wait until the behaviour is enabled.
  r->SetEnabled(false);
  go->SetActive(true);
  Step();
  EXPECT_EQ(Take(), (Calls{"r.Awake"}));
  r->SetEnabled(true);
  Step();
  EXPECT_EQ(Take(), (Calls{"r.OnEnable", "r.Start", "r.Update", "r.LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyedBeforeStartGetsNeitherStartNorUpdate) {
  GameObject* go = GameObject::Create("a");
  Add(go, "r");
  engine::Destroy(go);
  Step();
  EXPECT_EQ(Take(), (Calls{"r.Awake", "r.OnEnable", "r.OnDisable", "r.OnDestroy"}));
}

TEST_F(LifecycleTest, DestroyedDuringAwake) {
  GameObject* go = GameObject::Create("a");
  // The object must be inactive while the component is added, or Awake would have run before the
  // onAwake hook below is in place.
  go->SetActive(false);
  Recorder* r = Add(go, "r");
  r->onAwake = [](Recorder& self) { engine::Destroy(self.gameObject()); };
  go->SetActive(true);
  engine::Ref<GameObject> ref(go);
  Step();
  // Destroy only marks the object, so OnEnable still follows Awake. The object goes at the end of
  // the frame without Start or Update, and the Ref then tests false.
  EXPECT_EQ(Take(), (Calls{"r.Awake", "r.OnEnable", "r.OnDisable", "r.OnDestroy"}));
  EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, DeactivatingAParentDisablesItsActiveChildrenOnly) {
  GameObject* parent = GameObject::Create("p");
  GameObject* child = GameObject::Create("c", parent->transform());
  GameObject* sleeper = GameObject::Create("s", parent->transform());
  sleeper->SetActive(false);
  Add(parent, "p");
  Add(child, "c");
  Add(sleeper, "s");
  // Drops the wake-up calls, so that only the effect of switching the parent remains.
  Take();
  parent->SetActive(false);
  EXPECT_FALSE(child->activeInHierarchy());
  EXPECT_TRUE(child->activeSelf());
  parent->SetActive(true);
  // Parents come before children in both directions. The sleeper is absent because its own flag is
  // off, whatever its parent does.
  EXPECT_EQ(Take(), (Calls{"p.OnDisable", "c.OnDisable", "p.OnEnable", "c.OnEnable"}));
  EXPECT_FALSE(sleeper->activeInHierarchy());
}

TEST_F(LifecycleTest, UpdatesFollowCreationOrderThenAttachmentOrder) {
  GameObject* first = GameObject::Create("first");
  GameObject* second = GameObject::Create("second");
  // Attached in mixed order on purpose: a1 still updates before b1 because its object was created
  // first, and attachment order decides only within one object.
  Add(second, "b1");
  Add(first, "a1");
  Add(second, "b2");
  Add(first, "a2");
  Step();
  // Discards the first frame, which also holds the Start calls.
  Take();
  Step();
  EXPECT_EQ(Take(), (Calls{"a1.Update", "a2.Update", "b1.Update", "b2.Update", "a1.LateUpdate", "a2.LateUpdate",
                           "b1.LateUpdate", "b2.LateUpdate"}));
}

TEST_F(LifecycleTest, TemplateObjectsWakeOnlyWhenTheBuildIsComplete) {
  std::string seenLabel;
  engine::Template::Register("thing", [&] {
    GameObject* root = GameObject::Create("thing");
    Recorder* r = root->AddComponent<Recorder>();
    // The hook and the label are set on a component already added to the root. Awake sees both
    // because Instantiate holds wake-ups back until the factory returns.
    r->onAwake = [&seenLabel](Recorder& self) { seenLabel = self.label; };
    r->label = "configured";  // set after AddComponent, still seen by Awake
    GameObject::Create("part", root->transform())->AddComponent<Recorder>()->label = "part";
    return root;
  });
  // glm's quaternion constructor takes w first, so this is the identity rotation.
  GameObject* made = engine::Instantiate(engine::Template("thing"), nullptr, glm::vec3(1, 2, 3), glm::quat(1, 0, 0, 0));
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(seenLabel, "configured");
  EXPECT_EQ(made->transform()->position(), glm::vec3(1, 2, 3));
  EXPECT_EQ(Take(), (Calls{"configured.Awake", "configured.OnEnable", "part.Awake", "part.OnEnable"}));
  EXPECT_EQ(engine::Instantiate(engine::Template("missing")), nullptr);
  EXPECT_EQ(log.Count(engine::LogType::Error, "Unknown template 'missing'"), 1);
}

TEST_F(LifecycleTest, AComponentThatHidesItsObjectAsTheBuildWakesItKeepsTheLaterOnesAsleep) {
  engine::Template::Register("hiding", [] {
    GameObject* root = GameObject::Create("hiding");
    // Hiding the object inside the first Awake withholds even that component's own OnEnable, and
    // neither the second component nor the child wakes.
    root->AddComponent<Recorder>()->onAwake = [](Recorder& self) { self.gameObject()->SetActive(false); };
    root->AddComponent<Recorder>()->label = "later";
    GameObject::Create("child", root->transform())->AddComponent<Recorder>()->label = "child";
    return root;
  });
  GameObject* made = engine::Instantiate(engine::Template("hiding"));
  EXPECT_EQ(Take(), (Calls{"r.Awake"}));
  // The first component has had its Awake, so it gets only OnEnable now. The others get their
  // delayed Awake and OnEnable.
  made->SetActive(true);
  EXPECT_EQ(Take(), (Calls{"r.OnEnable", "later.Awake", "later.OnEnable", "child.Awake", "child.OnEnable"}));
}

TEST_F(LifecycleTest, ExceptionInUpdateIsLoggedAndTheFrameGoesOn) {
  struct Thrower : engine::Behaviour {
    void Update() override { throw std::runtime_error("boom"); }
  };
  // Created before "after", so it updates first, and its exception would cut off the second
  // object's Update if it ended the frame.
  GameObject::Create("t")->AddComponent<Thrower>();
  Add(GameObject::Create("after"), "after");
  Step();
  Take();
  Step();
  EXPECT_EQ(Take(), (Calls{"after.Update", "after.LateUpdate"}));
  const auto entries = log.entries();
  const auto it = std::find_if(entries.begin(), entries.end(), [](const auto& e) {
    return e.type == engine::LogType::Exception && e.message.find("boom") != std::string::npos;
  });
  ASSERT_NE(it, entries.end());
  EXPECT_FALSE(it->stackTrace.empty());
}

TEST_F(LifecycleTest, ComponentLookupsMatchByBaseTypeInAttachmentOrder) {
  struct Base : engine::Behaviour {};
  struct Derived : Base {};
  GameObject* root = GameObject::Create("root");
  GameObject* child = GameObject::Create("child", root->transform());
  GameObject* hidden = GameObject::Create("hidden", root->transform());
  auto* derived = child->AddComponent<Derived>();
  auto* base = child->AddComponent<Base>();
  auto* hiddenBase = hidden->AddComponent<Base>();
  hidden->SetActive(false);

  // The derived component was attached first and matches a lookup by its base type, so it wins
  // over the exact Base.
  EXPECT_EQ(child->GetComponent<Base>(), derived);
  EXPECT_EQ(child->GetComponents<Base>(), (std::vector<Base*>{derived, base}));
  EXPECT_EQ(root->GetComponentInChildren<Base>(), derived);
  EXPECT_EQ(root->GetComponentsInChildren<Base>().size(), 2u);
  // Passing true includes inactive objects. Without it the hidden object's component is left out,
  // hence the 2 above.
  EXPECT_EQ(root->GetComponentsInChildren<Base>(true).back(), hiddenBase);
  // The search upwards begins at the object itself, so its own Transform is found before the
  // root's.
  EXPECT_EQ(hidden->GetComponentInParent<engine::Transform>(true), hidden->transform());
  EXPECT_EQ(engine::FindObjectOfType<Derived>(), derived);
  EXPECT_EQ(engine::FindObjectsOfType<Base>().size(), 2u);
  EXPECT_EQ(GameObject::Find("child"), child);
  EXPECT_EQ(GameObject::Find("root/child"), child);
  EXPECT_EQ(GameObject::Find("hidden"), nullptr);
}

}  // namespace

namespace {

struct CountingSystem : engine::EngineSystem {
  int steps = 0;
  int order() const override { return -10; }
  void OnAfterUpdate() override { ++steps; }
};

struct SpawningSystem : engine::EngineSystem {
  // Asks for the system in the middle of a step. GetSystem creates it when there is none yet.
  void OnAfterUpdate() override { engine::Engine::Current().GetSystem<CountingSystem>(); }
};

using SystemTest = testing_support::EngineTest;

TEST_F(SystemTest, ASystemCreatedDuringAStepJoinsFromTheNextStep) {
  engine.GetSystem<SpawningSystem>();
  Step();
  // FindSystem only looks, so a non-null result proves that the step created the system.
  auto* counting = engine.FindSystem<CountingSystem>();
  ASSERT_NE(counting, nullptr);
  EXPECT_EQ(counting->steps, 0);
  Step();
  EXPECT_EQ(counting->steps, 1);
}

}  // namespace
