/*
 * Moves small spheres through a one-unit trigger box in fixed physics steps and checks which
 * objects hear enter, stay and exit, and in what order. Zone and Coin build the scene, Listen
 * records an object's events under a label, and Changes gives that record without the stays, which
 * CountOf counts instead. An enter needs a step to run, while disabling a collider, deactivating
 * its object or switching the trigger flag brings the exit inside the call itself. A listener has
 * to be in place before the step whose events a test expects.
 */
#include <functional>
#include <stdexcept>

#include "tests/engine/physics/physics_fixture.h"

using engine::GameObject;
using engine::Rigidbody;
using Log = std::vector<std::string>;

namespace {

class TriggerTest : public physics_testing::PhysicsTest {
 protected:
  // A coin (a small sphere) that floats at `x` and moves along +X at `speed`.
  Rigidbody* Coin(const std::string& name, float x, float speed = 0) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition({x, 0, 0});
    go->AddComponent<engine::SphereCollider>()->SetRadius(0.25f);
    auto* body = go->AddComponent<Rigidbody>();
    body->SetUseGravity(false);
    body->SetVelocity({speed, 0, 0});
    return body;
  }

  // The box reaches 0.5 from the origin and a coin's radius is 0.25, so a coin on the X axis
  // overlaps it while x lies between -0.75 and 0.75.
  engine::BoxCollider* Zone() { return TriggerBox("zone", {0, 0, 0}, {1, 1, 1}); }
};

// onEnter must be set before a step can bring an enter, because calling an empty std::function
// throws std::bad_function_call.
struct Hook : engine::Behaviour {
  std::function<void(engine::Collider*)> onEnter;
  void OnTriggerEnter(engine::Collider* other) override { onEnter(other); }
};

TEST_F(TriggerTest, ABodyPassingThroughEntersStaysOnceAStepAndExits) {
  Listen(Zone()->gameObject(), "zone");
  Listen(Coin("coin", -2, 5)->gameObject(), "coin");
  Steps(40);
  EXPECT_EQ(Changes(), (Log{"zone.TriggerEnter(coin)", "coin.TriggerEnter(zone)", "zone.TriggerExit(coin)",
                            "coin.TriggerExit(zone)"}));
  // Inside from x = -0.75 to 0.75 at 0.1 a step.
  EXPECT_GE(CountOf("zone.TriggerStay(coin)"), 13);
  // 1.5 units at 0.1 a step make about 15 steps; the range leaves room for the entering step and
  // for rounding at the edges.
  EXPECT_LE(CountOf("zone.TriggerStay(coin)"), 16);
  EXPECT_EQ(CountOf("coin.TriggerStay(zone)"), CountOf("zone.TriggerStay(coin)"));
}

TEST_F(TriggerTest, DeactivatingInsideExitsAtOnceAndReactivatingEntersAgain) {
  Listen(Zone()->gameObject(), "zone");
  GameObject* coin = Coin("coin", 0)->gameObject();
  Listen(coin, "coin");
  Steps(2);
  coin->SetActive(false);
  // No step has run since SetActive, so the exit came from inside that call. The coin is inactive
  // by then and does not hear its own exit.
  EXPECT_EQ(Changes(), (Log{"zone.TriggerEnter(coin)", "coin.TriggerEnter(zone)", "zone.TriggerExit(coin)"}));
  Steps(3);
  EXPECT_EQ(Changes().size(), 3u);
  coin->SetActive(true);
  Steps(1);
  // The three earlier changes are followed by a new enter for both sides, which makes five.
  EXPECT_EQ(Changes().back(), "coin.TriggerEnter(zone)");
  EXPECT_EQ(Changes().size(), 5u);
}

TEST_F(TriggerTest, DestroyingInsideExits) {
  Listen(Zone()->gameObject(), "zone");
  GameObject* coin = Coin("coin", 0)->gameObject();
  Listen(coin, "coin");
  Steps(2);
  engine::Destroy(coin);
  Steps(1);
  // The coin is gone, so the zone alone hears the exit, as with deactivation.
  EXPECT_EQ(Changes(), (Log{"zone.TriggerEnter(coin)", "coin.TriggerEnter(zone)", "zone.TriggerExit(coin)"}));
  Steps(2);
  EXPECT_EQ(Changes().size(), 3u);
}

TEST_F(TriggerTest, DisablingEitherColliderExitsForBoth) {
  engine::BoxCollider* zone = Zone();
  Listen(zone->gameObject(), "zone");
  Rigidbody* coin = Coin("coin", 0);
  Listen(coin->gameObject(), "coin");
  Steps(1);
  // The coin's object stays active here, so it hears the exit as well as the zone.
  coin->GetComponent<engine::SphereCollider>()->SetEnabled(false);
  EXPECT_EQ(Changes(), (Log{"zone.TriggerEnter(coin)", "coin.TriggerEnter(zone)", "zone.TriggerExit(coin)",
                            "coin.TriggerExit(zone)"}));
  // Enabling the collider gives a new pair of enters after a step. They are cleared so that the
  // second half records the zone's own switch-off alone.
  coin->GetComponent<engine::SphereCollider>()->SetEnabled(true);
  Steps(1);
  ClearEvents();
  zone->SetEnabled(false);
  EXPECT_EQ(Changes(), (Log{"zone.TriggerExit(coin)", "coin.TriggerExit(zone)"}));
  Steps(2);
  EXPECT_EQ(Changes().size(), 2u);
}

TEST_F(TriggerTest, SwitchingTheTriggerOffAndOnTurnsTheOverlapIntoACollisionAndBack) {
  engine::BoxCollider* zone = Zone();
  Listen(zone->gameObject(), "zone");
  Listen(Coin("coin", 0.4f)->gameObject(), "coin");
  Steps(1);
  zone->SetIsTrigger(false);
  EXPECT_EQ(Changes(), (Log{"zone.TriggerEnter(coin)", "coin.TriggerEnter(zone)", "zone.TriggerExit(coin)",
                            "coin.TriggerExit(zone)"}));
  ClearEvents();
  // The solid contact starts with the next step; SetIsTrigger itself sent just the trigger exits.
  Steps(1);
  EXPECT_EQ(Changes(), (Log{"zone.CollisionEnter(coin)", "coin.CollisionEnter(zone)"}));
  zone->SetIsTrigger(true);
  // Two collision enters and two collision exits. The exits came inside SetIsTrigger, while a new
  // trigger enter would need another step.
  EXPECT_EQ(Changes().size(), 4u);
  EXPECT_EQ(Changes()[3], "coin.CollisionExit(zone)");
}

TEST_F(TriggerTest, KinematicBodiesMovedByTheirTransformFireTriggers) {
  Listen(Zone()->gameObject(), "zone");
  Rigidbody* coin = Coin("coin", -2);
  coin->SetIsKinematic(true);
  Listen(coin->gameObject(), "coin");
  for (int i = 0; i < 40; ++i) {
    // The coin's velocity is zero, so these moves of 0.1 alone carry it from -2 to 2, right
    // through the zone.
    coin->transform()->Translate({0.1f, 0, 0});
    Steps(1);
  }
  EXPECT_EQ(Changes(), (Log{"zone.TriggerEnter(coin)", "coin.TriggerEnter(zone)", "zone.TriggerExit(coin)",
                            "coin.TriggerExit(zone)"}));
}

TEST_F(TriggerTest, TwoStaticCollidersNeverTriggerEachOther) {
  Listen(Zone()->gameObject(), "zone");
  GameObject* wall = GameObject::Create("wall");
  // The wall overlaps the zone at the origin, but no Rigidbody is added to it or to the zones in
  // this test.
  wall->AddComponent<engine::BoxCollider>();
  Listen(wall, "wall");
  GameObject* otherZone = TriggerBox("other", {0.2f, 0, 0}, {1, 1, 1})->gameObject();
  Listen(otherZone, "other");
  Steps(5);
  EXPECT_TRUE(events().empty());
}

TEST_F(TriggerTest, AColliderOnAChildReportsToTheChildAndToTheBodysObject) {
  Listen(Zone()->gameObject(), "zone");
  GameObject* root = GameObject::Create("root");
  root->transform()->SetPosition({-2, 0, 0});
  Listen(root, "root");
  // The object is named "shape" but listens as "child", which keeps the name the zone reports
  // apart from the label of the child's own lines.
  GameObject* child = GameObject::Create("shape", root->transform());
  child->AddComponent<engine::SphereCollider>()->SetRadius(0.25f);
  Listen(child, "child");
  auto* body = root->AddComponent<Rigidbody>();
  body->SetUseGravity(false);
  body->SetVelocity({5, 0, 0});
  Steps(40);
  EXPECT_EQ(Changes(), (Log{"zone.TriggerEnter(shape)", "child.TriggerEnter(zone)", "root.TriggerEnter(zone)",
                            "zone.TriggerExit(shape)", "child.TriggerExit(zone)", "root.TriggerExit(zone)"}));
}

TEST_F(TriggerTest, EventsOfOneStepComeInCreationOrder) {
  Listen(Zone()->gameObject(), "zone");
  // The coin named "second" is made first and has the larger x, so sorting by name or by position
  // would give the opposite order.
  Coin("second", 0.1f);
  Coin("first", -0.1f);
  Steps(1);
  EXPECT_EQ(Changes(), (Log{"zone.TriggerEnter(second)", "zone.TriggerEnter(first)"}));
}

TEST_F(TriggerTest, AHandlerMayDestroyWhatEnteredAndTheOtherSideHearsNoStaleEnter) {
  GameObject* zone = Zone()->gameObject();
  Listen(zone, "zone");
  // The hook comes after the listener, so the zone's enter is logged before the coin is destroyed.
  // The coin's own enter, still due at that moment, is then dropped.
  zone->AddComponent<Hook>()->onEnter = [](engine::Collider* other) { engine::DestroyImmediate(other->gameObject()); };
  Listen(Coin("coin", 0)->gameObject(), "coin");
  Steps(2);
  EXPECT_EQ(Changes(), (Log{"zone.TriggerEnter(coin)", "zone.TriggerExit(coin)"}));
}

TEST_F(TriggerTest, AThrowingHandlerIsLoggedAndTheOthersStillHear) {
  GameObject* zone = Zone()->gameObject();
  // This hook is added ahead of the listener, so the line the listener logs shows that delivery
  // went on past the exception.
  zone->AddComponent<Hook>()->onEnter = [](engine::Collider*) { throw std::runtime_error("handler failed"); };
  Listen(zone, "zone");
  Coin("coin", 0);
  Steps(1);
  EXPECT_EQ(Changes(), (Log{"zone.TriggerEnter(coin)"}));
  EXPECT_EQ(log.Count(engine::LogType::Exception, "handler failed"), 1);
}

TEST_F(TriggerTest, ASleepingBodyInsideKeepsStaying) {
  Table();
  Listen(TriggerBox("zone", {0, 0.5f, 0}, {2, 2, 2})->gameObject(), "zone");
  Rigidbody* crate = Box("crate", {0, 0.6f, 0}, {0.5f, 0.5f, 0.5f});
  driver.RunFor(5);
  // An awake crate would get its stays anyway, so the test means nothing unless the crate sleeps.
  ASSERT_TRUE(crate->IsSleeping());
  ClearEvents();
  Steps(10);
  EXPECT_EQ(CountOf("zone.TriggerStay(crate)"), 10);
  EXPECT_TRUE(Changes().empty());
}

}  // namespace
