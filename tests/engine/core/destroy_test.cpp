/*
 * Checks when destroyed objects really go and what references to them then report. Destroy waits
 * for the end of the frame or for a delay, while DestroyImmediate acts on the spot. A Ref turns
 * null by itself once its target is gone, so the tests hold one and look at it before and after
 * stepping.
 */
#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "tests/engine/core/recorder.h"
#include "tests/support/engine_fixture.h"

using engine::GameObject;
using engine::Ref;

namespace {

using DestroyTest = testing_support::EngineTest;

TEST_F(DestroyTest, DestroyTakesEffectAtTheEndOfTheFrameAndNullsRefs) {
  GameObject* parent = GameObject::Create("parent");
  GameObject* child = GameObject::Create("child", parent->transform());
  Ref<GameObject> parentRef(parent);
  Ref<engine::Transform> childTransform(child->transform());
  engine::Destroy(parent);
  EXPECT_TRUE(parentRef);  // still there until the frame ends
  EXPECT_EQ(GameObject::Find("child"), child);
  Step();
  EXPECT_FALSE(parentRef);
  EXPECT_TRUE(parentRef == nullptr);
  EXPECT_FALSE(childTransform);
  EXPECT_EQ(GameObject::Find("child"), nullptr);
  // The child went with its parent, and no component stayed behind.
  EXPECT_EQ(engine.objectCount(), 0u);
}

TEST_F(DestroyTest, DestroyImmediateActsAtOnceEvenFromInsideUpdate) {
  struct SelfDestruct : engine::Behaviour {
    // Removes the object while one of its own components is still being updated, which the frame
    // must survive.
    void Update() override { engine::DestroyImmediate(gameObject()); }
  };
  GameObject* go = GameObject::Create("x");
  go->AddComponent<SelfDestruct>();
  Ref<GameObject> ref(go);
  Step();
  EXPECT_FALSE(ref);
}

TEST_F(DestroyTest, DelayedDestroyWaitsForScaledTime) {
  Ref<GameObject> ref(GameObject::Create("x"));
  engine::Destroy(ref.get(), 0.5f);
  // The two runs bracket the deadline: 0.45 s is before 0.5 s, and 0.55 s in total is past it.
  driver.RunFor(0.45f);
  EXPECT_TRUE(ref);
  driver.RunFor(0.1f);
  EXPECT_FALSE(ref);
}

TEST_F(DestroyTest, DestroyingAComponentLeavesTheObject) {
  Recorder::calls().clear();
  GameObject* go = GameObject::Create("x");
  Recorder* r = go->AddComponent<Recorder>();
  Ref<Recorder> ref(r);
  engine::Destroy(r);
  Step();
  EXPECT_FALSE(ref);
  EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
  EXPECT_TRUE(go->IsAlive());
  // A transform is refused with an error in the log, unlike the recorder above.
  engine::Destroy(go->transform());
  Step();
  EXPECT_EQ(log.Count(engine::LogType::Error, "A transform cannot be destroyed"), 1);
}

TEST_F(DestroyTest, RefsConvertToBaseTypesAndCompare) {
  GameObject* go = GameObject::Create("x");
  Recorder* r = go->AddComponent<Recorder>();
  Ref<Recorder> derived(r);
  Ref<engine::Component> base = derived;
  EXPECT_EQ(base.get(), r);
  EXPECT_TRUE(base == static_cast<engine::Component*>(r));
  engine::DestroyImmediate(go);
  EXPECT_TRUE(base == nullptr);
  // A Ref whose target is gone compares equal to one that was never set.
  EXPECT_TRUE(derived == Ref<Recorder>());
}

}  // namespace
