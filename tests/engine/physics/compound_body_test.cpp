/*
 * Builds bodies out of several child colliders and checks that they act as one: how they rest,
 * what they turn about, who hears their events and what happens when a collider joins or leaves. A
 * Rigidbody on the root takes in the colliders on its children, whether they were there before it
 * or are added later. The expected heights and positions follow from the sizes and offsets given
 * to the children.
 */
#include <glm/gtc/constants.hpp>

#include "tests/engine/physics/physics_fixture.h"

using engine::GameObject;
using engine::Rigidbody;

namespace {

using CompoundBodyTest = physics_testing::PhysicsTest;

// The child gets a collider but no Rigidbody of its own, so it becomes part of the body on the
// parent. The position is local, which keeps the shape the same wherever the root stands.
GameObject* Child(GameObject* parent, const std::string& name, const glm::vec3& local, const glm::vec3& size) {
  GameObject* child = GameObject::Create(name, parent->transform());
  child->transform()->SetLocalPosition(local);
  child->AddComponent<engine::BoxCollider>()->SetSize(size);
  return child;
}

TEST_F(CompoundBodyTest, CollidersOnChildrenMakeOneBodyThatRestsOnAllOfThem) {
  Listen(Table()->gameObject(), "table");
  GameObject* root = GameObject::Create("root");
  root->transform()->SetPosition({0, 2, 0});
  Listen(root, "root");
  Listen(Child(root, "left", {-1, 0, 0}, glm::vec3(0.5f)), "left");
  Listen(Child(root, "right", {1, 0, 0}, glm::vec3(0.5f)), "right");
  Rigidbody* body = root->AddComponent<Rigidbody>();
  // The collider already knows its body here, before any step has run.
  EXPECT_EQ(root->transform()->Find("left")->gameObject()->GetComponent<engine::BoxCollider>()->body(),
            body);
  driver.RunFor(2);
  // The boxes are 0.5 high and level with the root, so the root rests half a box, 0.25, above the
  // table.
  EXPECT_NEAR(root->transform()->position().y, 0.25f, 0.02f);
  EXPECT_NEAR(root->transform()->eulerAngles().z, 0.0f, 0.5f);
  ClearEvents();
  Steps(1);
  // Two touching pairs with three listeners each give six entries. The root hears both contacts
  // because it carries the body, while the table is told the name of the child that touches it,
  // not of the root.
  EXPECT_EQ(events(), (std::vector<std::string>{"table.CollisionStay(left)", "left.CollisionStay(table)",
                                                "root.CollisionStay(table)", "table.CollisionStay(right)",
                                                "right.CollisionStay(table)", "root.CollisionStay(table)"}));
}

TEST_F(CompoundBodyTest, TheBodyTurnsAboutTheCentreOfItsMass) {
  GameObject* root = GameObject::Create("root");
  Child(root, "heavy", {1, 0, 0}, glm::vec3(1.0f));
  Child(root, "light", {-1, 0, 0}, glm::vec3(0.5f));
  Rigidbody* body = root->AddComponent<Rigidbody>();
  body->SetUseGravity(false);
  body->SetAngularDrag(0);
  Steps(1);
  body->SetAngularVelocity({0, glm::pi<float>(), 0});
  // Fifty steps of 0.02 s at pi radians per second make the half turn. A body turning about its
  // own origin would leave x at 0.
  Steps(50);
  // Volumes 1 and 1/8 put the centre at x = 7/9; half a turn about it carries the origin to 14/9.
  EXPECT_NEAR(root->transform()->position().x, 14.0f / 9.0f, 0.01f);
  EXPECT_NEAR(root->transform()->position().z, 0.0f, 0.01f);
  EXPECT_NEAR(root->transform()->eulerAngles().y, 180.0f, 0.5f);
}

TEST_F(CompoundBodyTest, ATriggerOnAChildFollowsTheBodyAndSensesTheGroundFirst) {
  Listen(Table()->gameObject(), "table");
  Rigidbody* coin = Box("coin", {0, 3, 0}, {0.5f, 0.1f, 0.5f});
  GameObject* sensor = GameObject::Create("sensor", coin->transform());
  // The sphere reaches 0.8 below the coin's centre and the coin itself only 0.05, so the sensor
  // meets the table well before the coin lands. At rest it is still inside the table, which is why
  // no TriggerExit is expected.
  sensor->transform()->SetLocalPosition({0, -0.5f, 0});
  auto* sphere = sensor->AddComponent<engine::SphereCollider>();
  sphere->SetRadius(0.3f);
  sphere->SetIsTrigger(true);
  Listen(coin->gameObject(), "coin");
  driver.RunFor(2);
  const std::vector<std::string> expected{"table.TriggerEnter(sensor)", "coin.TriggerEnter(table)",
                                          "table.CollisionEnter(coin)", "coin.CollisionEnter(table)"};
  EXPECT_EQ(Changes(), expected);
  EXPECT_NEAR(coin->transform()->position().y, 0.05f, 0.02f);  // the trigger does not hold it up
}

TEST_F(CompoundBodyTest, CollidersJoiningOrLeavingABodyChangeItsShape) {
  Table();
  GameObject* root = GameObject::Create("root");
  root->transform()->SetPosition({0, 3, 0});
  Rigidbody* body = root->AddComponent<Rigidbody>();
  body->SetConstraints(engine::Freeze::Rotation);
  // The body falls these five steps without any collider.
  Steps(5);
  GameObject* foot = Child(root, "foot", {0, -1, 0}, glm::vec3(1.0f));
  driver.RunFor(2);
  // The foot's centre is 1 below the root and its underside another 0.5, so the root stops at 1.5.
  EXPECT_NEAR(root->transform()->position().y, 1.5f, 0.02f);

  engine::Destroy(foot->GetComponent<engine::BoxCollider>());
  driver.RunFor(1);
  // Without the foot nothing holds the body up, and a second of free fall from 1.5 takes it to
  // about -3.4.
  EXPECT_LT(root->transform()->position().y, -1.0f);
}

}  // namespace
