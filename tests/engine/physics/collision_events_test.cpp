/*
 * Drops, moves and collides boxes to check which collision events each side hears and what they
 * carry. The fixture's listeners write events as "listener.Event(other)" into a shared log and
 * keep the Collision objects for closer checks. Both velocity and normal are given from the
 * hearer's side, so the two bodies in a collision see them with opposite signs.
 */
#include "tests/engine/physics/physics_fixture.h"

using engine::GameObject;
using engine::Rigidbody;
using Log = std::vector<std::string>;

namespace {

using CollisionEventTest = physics_testing::PhysicsTest;

TEST_F(CollisionEventTest, ALandingReportsContactsFromEachSide) {
  auto* tableLog = Listen(Table()->gameObject(), "table");
  Rigidbody* box = Box("box", {0, 2, 0});
  auto* boxLog = Listen(box->gameObject(), "box");
  driver.RunFor(1.5f);
  // Changes() leaves out the repeated Stay events, which are counted separately below.
  EXPECT_EQ(Changes(), (Log{"table.CollisionEnter(box)", "box.CollisionEnter(table)"}));
  EXPECT_GT(CountOf("box.CollisionStay(table)"), 10);

  const engine::Collision& landed = boxLog->collisions.front();
  EXPECT_EQ(landed.gameObject->name(), "table");
  // Null because the table has a collider but no Rigidbody.
  EXPECT_EQ(landed.rigidbody, nullptr);
  // The relative velocity is the hearer's own minus the other's: about -5.4 for the falling box
  // with g at 9.81, and the same amount upwards for the table.
  EXPECT_LT(landed.relativeVelocity.y, -4.0f);  // about sqrt(2 g 1.5) downwards
  ASSERT_FALSE(landed.contacts.empty());
  for (const engine::ContactPoint& p : landed.contacts) {
    EXPECT_NEAR(p.normal.y, 1.0f, 1e-3f);
    EXPECT_NEAR(p.point.y, 0.0f, 0.05f);
    EXPECT_EQ(p.ownCollider, box->GetComponent<engine::BoxCollider>());
    EXPECT_EQ(p.otherCollider->gameObject()->name(), "table");
  }

  const engine::Collision& hit = tableLog->collisions.front();
  EXPECT_EQ(hit.gameObject, box->gameObject());
  EXPECT_EQ(hit.rigidbody, box);
  EXPECT_GT(hit.relativeVelocity.y, 4.0f);
  ASSERT_FALSE(hit.contacts.empty());
  EXPECT_NEAR(hit.contacts.front().normal.y, -1.0f, 1e-3f);

  ClearEvents();
  // Moving the box away ends the contact without a bounce. Two steps are enough for the exit and
  // too few for it to land again.
  box->transform()->SetPosition({0, 5, 0});
  Steps(2);
  EXPECT_EQ(Changes(), (Log{"table.CollisionExit(box)", "box.CollisionExit(table)"}));
  EXPECT_TRUE(boxLog->collisions.back().contacts.empty());
}

// Hears collision enters only; the base versions of the other handlers mark them as absent.
class EnterOnly : public engine::Behaviour {
 public:
  int enters = 0;
  void OnCollisionEnter(const engine::Collision& collision) override {
    ++enters;
    EXPECT_FALSE(collision.contacts.empty());
  }
};

TEST_F(CollisionEventTest, OnlyTheHandlersABehaviourOverridesKeepHearing) {
  Table();
  Rigidbody* box = Box("box", {0, 1, 0});
  auto* listener = box->gameObject()->AddComponent<EnterOnly>();
  auto* silent = box->gameObject()->AddComponent<engine::Behaviour>();
  // A plain Behaviour counts as a possible handler until one of the base versions has been called,
  // while a Transform is ruled out from the start.
  EXPECT_TRUE(silent->MayHandle(engine::Component::kCollisionHandlers));
  EXPECT_FALSE(box->GetComponent<engine::Transform>()->MayHandle(engine::Component::kCollisionHandlers));
  driver.RunFor(1.0f);
  EXPECT_EQ(listener->enters, 1);
  EXPECT_TRUE(listener->MayHandle(engine::Component::kCollisionEnter));
  EXPECT_FALSE(listener->MayHandle(engine::Component::kCollisionStay));
  // Exit is left out of the mask because nothing has separated yet, so its base version has not
  // run.
  EXPECT_FALSE(silent->MayHandle(engine::Component::kCollisionHandlers & ~engine::Component::kCollisionExit));

  // Lifting the box causes the first exit, which rules that handler out too, and the fall that
  // follows gives the second enter.
  box->transform()->SetPosition({0, 3, 0});
  driver.RunFor(1.5f);
  EXPECT_EQ(listener->enters, 2);
  EXPECT_FALSE(listener->MayHandle(engine::Component::kCollisionExit));
}

TEST_F(CollisionEventTest, KinematicBodiesDoNotCollideWithStaticOnes) {
  Listen(Table()->gameObject(), "table");
  Rigidbody* slab = Box("slab", {0, 0.2f, 0});
  slab->SetIsKinematic(true);
  Listen(slab->gameObject(), "slab");
  Rigidbody* other = Box("other", {0, 0.7f, 3});
  other->SetIsKinematic(true);
  Steps(5);
  // Moves the second kinematic box into the first, so that a kinematic pair is tried as well as
  // kinematic against static.
  other->transform()->SetPosition({0, 0.2f, 0.5f});
  Steps(5);
  EXPECT_TRUE(events().empty());
  // Compared exactly, since a kinematic body must not be pushed out of the table it overlaps.
  EXPECT_EQ(slab->transform()->position(), glm::vec3(0, 0.2f, 0));
}

TEST_F(CollisionEventTest, TwoBodiesHittingEachOtherBothHear) {
  Rigidbody* left = Box("left", {-2, 0, 0});
  Rigidbody* right = Box("right", {2, 0, 0});
  for (Rigidbody* body : {left, right}) body->SetUseGravity(false);
  left->SetVelocity({4, 0, 0});
  right->SetVelocity({-4, 0, 0});
  auto* leftLog = Listen(left->gameObject(), "left");
  Listen(right->gameObject(), "right");
  Steps(30);
  // At least two, because bouncing apart may add exits. Being an ASSERT, it also guards the
  // indexing below.
  ASSERT_GE(Changes().size(), 2u);
  EXPECT_EQ(Changes()[0], "left.CollisionEnter(right)");
  EXPECT_EQ(Changes()[1], "right.CollisionEnter(left)");
  // 4 - (-4) = 8 as heard by the left box. Its normal points away from the right box, towards -X.
  EXPECT_NEAR(leftLog->collisions.front().relativeVelocity.x, 8.0f, 0.2f);
  EXPECT_NEAR(leftLog->collisions.front().contacts.front().normal.x, -1.0f, 1e-3f);
  EXPECT_LT(left->velocity().x, 0.5f);  // they bounced or stopped
}

}  // namespace
