/*
 * Runs ray and overlap-sphere queries against small scenes and checks which colliders come back,
 * in what order and at what distance. Most scenes are queried without a simulation step first, so
 * the queries themselves must take in objects that were just created, moved or switched off.
 * Expected distances follow from unit boxes, whose faces lie 0.5 from their centres, and from a
 * table whose top is at height 0.
 */
#include "tests/engine/physics/physics_fixture.h"

using engine::GameObject;
using engine::Physics;
using engine::Ray;
using engine::Rigidbody;
using engine::TriggerQuery;

namespace {

using QueryTest = physics_testing::PhysicsTest;

// Keeps order and duplicates, so comparing the result with a list of names also checks the order
// of the colliders and that none is reported twice.
std::vector<std::string> Names(const std::vector<engine::Collider*>& colliders) {
  std::vector<std::string> names;
  for (engine::Collider* c : colliders) names.push_back(c->gameObject()->name());
  return names;
}

TEST_F(QueryTest, ARayReportsTheNearestHitWithItsColliderBodyAndSurface) {
  engine::BoxCollider* table = Table();
  Rigidbody* box = Box("box", {0, 0.5f, 0});
  // The box is centred at 0.5, so its top is at height 1 and a ray from 5 travels 4 to reach it.
  const auto hit = Physics::Raycast(Ray({0, 5, 0}, {0, -1, 0}));
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, box->GetComponent<engine::BoxCollider>());
  EXPECT_EQ(hit->rigidbody, box);
  EXPECT_EQ(hit->gameObject, box->gameObject());
  EXPECT_NEAR(hit->distance, 4.0f, 1e-3f);
  EXPECT_NEAR(glm::length(hit->point - glm::vec3(0, 1, 0)), 0.0f, 1e-3f);
  EXPECT_NEAR(glm::length(hit->normal - glm::vec3(0, 1, 0)), 0.0f, 1e-3f);

  // At x = 3 the ray passes the box, which ends at 0.5. The table has no rigidbody, so that field
  // is null and gameObject falls back to the collider's own object.
  const auto ground = Physics::Raycast(Ray({3, 5, 0}, {0, -1, 0}));
  ASSERT_TRUE(ground);
  EXPECT_EQ(ground->collider, table);
  EXPECT_EQ(ground->rigidbody, nullptr);
  EXPECT_EQ(ground->gameObject, table->gameObject());
  // The table top is 5 below the start, so a limit of 4.9 ends just short of it.
  EXPECT_FALSE(Physics::Raycast(Ray({3, 5, 0}, {0, -1, 0}), 4.9f));
  EXPECT_FALSE(Physics::Raycast(Ray({3, 5, 0}, {0, 1, 0})));
}

TEST_F(QueryTest, RaycastAllSortsByDistance) {
  // Created in the order 6, 2, 4, so neither creation order nor its reverse can pass for sorting
  // by distance.
  for (float z : {6.0f, 2.0f, 4.0f}) Box("at " + std::to_string(static_cast<int>(z)), {0, 0, z});
  const auto hits = Physics::RaycastAll(Ray({0, 0, 0}, {0, 0, 1}));
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_EQ(hits[0].gameObject->name(), "at 2");
  EXPECT_EQ(hits[1].gameObject->name(), "at 4");
  EXPECT_EQ(hits[2].gameObject->name(), "at 6");
  EXPECT_NEAR(hits[0].distance, 1.5f, 1e-3f);
  // The front faces lie at 1.5, 3.5 and 5.5, so a limit of 4 keeps the first two.
  EXPECT_EQ(Physics::RaycastAll(Ray({0, 0, 0}, {0, 0, 1}), 4).size(), 2u);
}

TEST_F(QueryTest, AnUnlimitedRayReachesEverythingHoweverFarTheWorldSpreads) {
  // The world's middle is 20 along the ray's way and its far end 30 beyond the start.
  Box("near", {0, 0, 0});
  Box("far", {0, 0, 40});
  const Ray ray({0, 0, -10}, {0, 0, 1});
  const auto hits = Physics::RaycastAll(ray);
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[1].gameObject->name(), "far");
  // The far box's front face is at 39.5, which is 49.5 from the start at -10.
  EXPECT_NEAR(hits[1].distance, 49.5f, 0.02f);
  // This ray starts past the near box, so the way left to the far box differs from the first
  // ray's: 29.5.
  const auto beyond = Physics::Raycast(Ray({0, 0, 10}, {0, 0, 1}));
  ASSERT_TRUE(beyond);
  EXPECT_EQ(beyond->gameObject->name(), "far");
}

TEST_F(QueryTest, LayerMasksAndTheTriggerOptionChooseWhatARaySees) {
  GameObject* nearBox = Box("near", {0, 0, 2})->gameObject();
  nearBox->SetLayer(3);
  Box("far", {0, 0, 5});
  // The zone's front face at 0.75 comes before the near box's at 1.5, so it hides both boxes
  // wherever triggers count, as they do by default.
  TriggerBox("zone", {0, 0, 1}, {0.5f, 0.5f, 0.5f});
  const Ray ray({0, 0, 0}, {0, 0, 1});
  EXPECT_EQ(Physics::Raycast(ray)->gameObject->name(), "zone");
  EXPECT_EQ(Physics::Raycast(ray, Physics::kInfinity, Physics::kAllLayers, TriggerQuery::Ignore)->gameObject->name(),
            "near");
  // The mask has one bit for each layer. Clearing bit 3 drops the near box and leaves the far one
  // as the nearest solid hit.
  EXPECT_EQ(Physics::Raycast(ray, Physics::kInfinity, ~(1 << 3), TriggerQuery::Ignore)->gameObject->name(), "far");
  // Triggers still count here; the zone is passed over because it is not on layer 3.
  EXPECT_EQ(Physics::Raycast(ray, Physics::kInfinity, 1 << 3)->gameObject->name(), "near");
  EXPECT_FALSE(Physics::Raycast(ray, Physics::kInfinity, 1 << 4));
}

TEST_F(QueryTest, QueriesSeeWhatCodeMovedAndSkipWhatIsOff) {
  Rigidbody* box = Box("box", {0, 0, 3});
  // The step lets the simulation take up the box at its first place. No step follows the move
  // below, so the rays must find the new position by themselves.
  Steps(1);
  box->transform()->SetPosition({0, 10, 3});
  EXPECT_FALSE(Physics::Raycast(Ray({0, 0, 0}, {0, 0, 1})));
  EXPECT_TRUE(Physics::Raycast(Ray({0, 10, 0}, {0, 0, 1})));
  box->GetComponent<engine::BoxCollider>()->SetEnabled(false);
  EXPECT_FALSE(Physics::Raycast(Ray({0, 10, 0}, {0, 0, 1})));
  // Enabled again first, so that the next miss can only come from the inactive game object.
  box->GetComponent<engine::BoxCollider>()->SetEnabled(true);
  box->gameObject()->SetActive(false);
  EXPECT_FALSE(Physics::Raycast(Ray({0, 10, 0}, {0, 0, 1})));

  // This collider has no rigidbody and has never been through a step, yet a ray must find it.
  GameObject* fresh = GameObject::Create("fresh");
  fresh->AddComponent<engine::SphereCollider>();
  EXPECT_EQ(Physics::Raycast(Ray({0, 0, -5}, {0, 0, 1}))->collider->gameObject(), fresh);
}

TEST_F(QueryTest, ARayThroughACompoundBodyNamesTheChildItHit) {
  GameObject* root = GameObject::Create("root");
  GameObject* arm = GameObject::Create("arm", root->transform());
  arm->transform()->SetLocalPosition({2, 0, 0});
  auto* armBox = arm->AddComponent<engine::BoxCollider>();
  root->AddComponent<engine::BoxCollider>();
  auto* body = root->AddComponent<Rigidbody>();
  body->SetUseGravity(false);
  // The arm's box is centred at x = 2 and the root's ends at 0.5, so only the arm lies under the
  // ray. The hit names the arm's collider, but the body and game object are the root's, since the
  // rigidbody sits there.
  const auto hit = Physics::Raycast(Ray({2, 5, 0}, {0, -1, 0}));
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, armBox);
  EXPECT_EQ(hit->rigidbody, body);
  EXPECT_EQ(hit->gameObject, root);
  EXPECT_NEAR(hit->distance, 4.5f, 1e-3f);
}

TEST_F(QueryTest, AnOverlapSphereListsWhatItTouchesInCreationOrder) {
  Box("b", {1, 0, 0});
  TriggerBox("zone", {-1, 0, 0}, {1, 1, 1});
  GameObject* a = GameObject::Create("a");
  a->transform()->SetPosition({0, 1.2f, 0});
  a->AddComponent<engine::SphereCollider>();
  a->SetLayer(5);
  Box("away", {5, 0, 0});
  // The boxes' near faces are 0.5 from the centre and the lowest point of sphere a is 0.7 away,
  // all within radius 1, while the box at x = 5 starts at 4.5.
  EXPECT_EQ(Names(Physics::OverlapSphere({0, 0, 0}, 1)), (std::vector<std::string>{"b", "zone", "a"}));
  // The mask removes a and the trigger option removes the zone, which leaves b.
  EXPECT_EQ(Names(Physics::OverlapSphere({0, 0, 0}, 1, ~(1 << 5), TriggerQuery::Ignore)), std::vector<std::string>{"b"});
  EXPECT_EQ(Names(Physics::OverlapSphere({0, 0, 0}, 0.4f)), std::vector<std::string>{});
  // A radius of 0 is a valid query: it asks what contains the point.
  EXPECT_EQ(Names(Physics::OverlapSphere({5, 0, 0}, 0)), std::vector<std::string>{"away"});
}

TEST_F(QueryTest, BadQueriesAreAnErrorAndFindNothing) {
  Box("box", {0, 0, 0});
  Ray still({0, 0, -5}, {0, 0, 1});
  // Zeroed after construction, so the query itself is handed a ray without direction.
  still.direction = glm::vec3(0.0f);
  EXPECT_FALSE(Physics::Raycast(still));
  EXPECT_TRUE(Physics::RaycastAll(Ray({0, 0, -5}, {0, 0, 1}), NAN).empty());
  EXPECT_TRUE(Physics::OverlapSphere({0, 0, 0}, -1).empty());
  // One error for each refused query: the zero direction, the NaN distance and the negative
  // radius.
  EXPECT_EQ(log.Count(engine::LogType::Error), 3);
}

}  // namespace
