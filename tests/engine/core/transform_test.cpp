/*
 * Checks rotation conversion, parenting, sibling order and aiming on transforms, with poses simple
 * enough to work out by hand. Results of composed rotations and scales are compared through
 * ExpectNear, because they are seldom exact in floating point.
 */
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "engine/core/core.h"
#include "tests/support/engine_fixture.h"

using engine::GameObject;
using engine::Transform;

namespace {

using TransformTest = testing_support::EngineTest;

// Every component has to lie within eps; a failure prints both vectors.
void ExpectNear(const glm::vec3& a, const glm::vec3& b, float eps = 1e-4f) {
  EXPECT_TRUE(glm::all(glm::epsilonEqual(a, b, eps))) << a.x << "," << a.y << "," << a.z << " vs " << b.x << ","
                                                      << b.y << "," << b.z;
}

TEST_F(TransformTest, EulerAnglesRoundTripInZXYOrder) {
  const glm::vec3 cases[] = {{0, 0, 0}, {10, 20, 30}, {45, 270, 5}, {300, 90, 180}, {89, 359, 1}};
  for (const glm::vec3& e : cases) {
    // Angles come back between 0 and 360, so 270 must not return as -90. The X angles stay short
    // of straight up or down (300 is -60), where Y and Z would turn about the same axis and could
    // not be told apart.
    ExpectNear(Transform::QuatToEuler(Transform::EulerToQuat(e)), e);
  }
  // +90 about Y turns forward (+Z) to the right (+X); +90 about X turns it down.
  ExpectNear(Transform::EulerToQuat({0, 90, 0}) * glm::vec3(0, 0, 1), {1, 0, 0});
  ExpectNear(Transform::EulerToQuat({90, 0, 0}) * glm::vec3(0, 0, 1), {0, -1, 0});
}

TEST_F(TransformTest, ReparentingKeepsTheWorldPoseOrTheLocalOne) {
  Transform* parent = GameObject::Create("p")->transform();
  parent->SetPosition({10, 0, 0});
  parent->SetEulerAngles({0, 90, 0});
  parent->SetLocalScale({2, 2, 2});
  Transform* a = GameObject::Create("a")->transform();
  a->SetPosition({10, 0, 4});
  a->SetParent(parent);
  ExpectNear(a->position(), {10, 0, 4});
  // The world offset from the parent is (0, 0, 4). Undoing the 90 degree turn gives (-4, 0, 0),
  // and dividing by the scale of 2 gives (-2, 0, 0).
  ExpectNear(a->localPosition(), {-2, 0, 0});
  ExpectNear(a->lossyScale(), {1, 1, 1});

  Transform* b = GameObject::Create("b")->transform();
  b->SetLocalPosition({1, 0, 0});
  b->SetParent(parent, false);
  ExpectNear(b->localPosition(), {1, 0, 0});
  // Here the local pose is kept instead: (1, 0, 0) is scaled to (2, 0, 0), turned to (0, 0, -2)
  // and moved by (10, 0, 0).
  ExpectNear(b->position(), {10, 0, -2});
  ExpectNear(parent->InverseTransformPoint(b->position()), {1, 0, 0});

  a->SetParent(b);  // fine
  b->SetParent(a);  // a cycle: refused
  EXPECT_EQ(b->parent(), parent);
  EXPECT_EQ(log.Count(engine::LogType::Error, "own descendant"), 1);
}

TEST_F(TransformTest, SiblingOrderCanBeChanged) {
  Transform* parent = GameObject::Create("p")->transform();
  Transform* a = GameObject::Create("a", parent)->transform();
  Transform* b = GameObject::Create("b", parent)->transform();
  Transform* c = GameObject::Create("c", parent)->transform();
  c->SetAsFirstSibling();
  EXPECT_EQ(parent->children(), (std::vector<Transform*>{c, a, b}));
  // An index past the end is clamped, so 5 among three children means last.
  a->SetSiblingIndex(5);
  EXPECT_EQ(parent->children(), (std::vector<Transform*>{c, b, a}));
  EXPECT_EQ(b->GetSiblingIndex(), 1);
  EXPECT_EQ(parent->Find("b"), b);
}

TEST_F(TransformTest, LookAtPointsForwardAtTheTarget) {
  Transform* t = GameObject::Create("cam")->transform();
  t->SetPosition({0, 5, -5});
  t->LookAt({0, 0, 0});
  ExpectNear(t->forward(), glm::normalize(glm::vec3(0, -5, 5)));
  // The target lies 5 down and 5 ahead, which is a pitch of 45 degrees; a positive X angle looks
  // down.
  ExpectNear(t->eulerAngles(), {45, 0, 0});
}

}  // namespace
