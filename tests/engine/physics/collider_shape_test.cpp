/*
 * Checks the shapes that colliders produce, mostly by their effect: objects are dropped on a table
 * and the height at which their origin rests is compared with one worked out from size, scale and
 * centre. The remaining tests read bounds, refused sizes and the attached body straight from the
 * colliders. The drop test takes its shapes from a table of builder functions and adds the
 * Rigidbody after the builder has run.
 */
#include <functional>

#include "tests/engine/physics/physics_fixture.h"

using engine::Axis;
using engine::GameObject;

namespace {

using ColliderShapeTest = physics_testing::PhysicsTest;

struct RestCase {
  const char* name;
  // Sets the scale and adds the colliders; the object already has its starting position but no
  // Rigidbody yet.
  std::function<void(GameObject*)> build;
  float height;  // where the object's origin comes to rest on a table at y = 0
};

TEST_F(ColliderShapeTest, ShapesRestAtTheHeightTheirSizeAndScaleGive) {
  // The origin rests at half the height for centred shapes, so 0.5 for the unit box. Moving the
  // box centre up by 1 puts its underside 0.5 above the origin, which therefore ends at -0.5,
  // below the table top.
  const RestCase cases[] = {
      {"unit box", [](GameObject* go) { go->AddComponent<engine::BoxCollider>(); }, 0.5f},
      {"scaled box",
       [](GameObject* go) {
         go->transform()->SetLocalScale({2, 0.5f, 2});
         go->AddComponent<engine::BoxCollider>();
       },
       0.25f},
      {"box off centre", [](GameObject* go) { go->AddComponent<engine::BoxCollider>()->SetCenter({0, 1, 0}); }, -0.5f},
      {"sphere", [](GameObject* go) { go->AddComponent<engine::SphereCollider>(); }, 0.5f},
      {"sphere scaled by its largest axis",
       [](GameObject* go) {
         // A sphere stays round under uneven scale and takes the largest factor: 0.5 * 3 = 1.5.
         go->transform()->SetLocalScale({1, 3, 1});
         go->AddComponent<engine::SphereCollider>();
       },
       1.5f},
      {"upright capsule",
       [](GameObject* go) {
         auto* c = go->AddComponent<engine::CapsuleCollider>();
         c->SetRadius(0.25f);
         // The height includes the round ends, so the upright capsule rests at 1 / 2, while the
         // lying one rests at its radius.
         c->SetHeight(1);
       },
       0.5f},
      {"lying capsule",
       [](GameObject* go) {
         auto* c = go->AddComponent<engine::CapsuleCollider>();
         c->SetRadius(0.25f);
         c->SetHeight(1);
         c->SetDirection(Axis::X);
       },
       0.25f},
      {"capsule stretched along its axis",
       [](GameObject* go) {
         // Scale along the axis stretches the height to 2, so half of it is 1.
         go->transform()->SetLocalScale({1, 2, 1});
         auto* c = go->AddComponent<engine::CapsuleCollider>();
         c->SetRadius(0.25f);
         c->SetHeight(1);
       },
       1.0f},
      {"capsule shorter than its diameter",
       [](GameObject* go) {
         auto* c = go->AddComponent<engine::CapsuleCollider>();
         c->SetRadius(0.25f);
         // The height cannot go below the diameter of 0.5; the shape becomes a sphere and rests at
         // its radius of 0.25.
         c->SetHeight(0.1f);
       },
       0.25f},
      {"child scaled by its parent",
       [](GameObject* go) {
         go->transform()->SetLocalScale(glm::vec3(2));
         GameObject* child = GameObject::Create("child", go->transform());
         // The parent's scale applies to the child's box: 0.5 * 2 = 1, so it rests at 0.5. The
         // child has no body of its own and moves with the parent's.
         child->AddComponent<engine::BoxCollider>()->SetSize(glm::vec3(0.5f));
       },
       0.5f},
  };
  Table();
  float x = -9;
  for (const RestCase& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* go = GameObject::Create(c.name);
    // Earlier objects stay in the world, so each new one goes 1.8 further along: the first at
    // -7.2, the tenth at 9.
    go->transform()->SetPosition({x += 1.8f, 3, 0});
    c.build(go);
    // Without free rotation the upright capsules cannot tip over and the off-centre shapes cannot
    // roll, so the height depends on the shape alone.
    go->AddComponent<engine::Rigidbody>()->SetConstraints(engine::Freeze::Rotation);
    driver.RunFor(2);
    EXPECT_NEAR(go->transform()->position().y, c.height, 0.02f);
  }
}

TEST_F(ColliderShapeTest, BoundsFollowPoseScaleAndCentre) {
  GameObject* go = GameObject::Create("box");
  go->transform()->SetPosition({1, 2, 3});
  go->transform()->SetEulerAngles({0, 0, 90});
  auto* box = go->AddComponent<engine::BoxCollider>();
  box->SetSize({2, 1, 1});
  EXPECT_NEAR(glm::length(box->bounds().center - glm::vec3(1, 2, 3)), 0.0f, 1e-5f);
  // A quarter turn about Z swaps X and Y: size (2, 1, 1) fills (1, 2, 1) in the world, half of
  // which is (0.5, 1, 0.5).
  EXPECT_NEAR(glm::length(box->bounds().extents() - glm::vec3(0.5f, 1, 0.5f)), 0.0f, 1e-5f);

  GameObject* ball = GameObject::Create("ball");
  ball->transform()->SetLocalScale({2, 1, 1});
  auto* sphere = ball->AddComponent<engine::SphereCollider>();
  sphere->SetCenter({1, 0, 0});
  // The centre is scaled per axis, 1 * 2 = 2 along X, while the diameter takes the largest factor
  // and is 2 on all axes.
  EXPECT_NEAR(glm::length(sphere->bounds().center - glm::vec3(2, 0, 0)), 0.0f, 1e-5f);
  EXPECT_NEAR(glm::length(sphere->bounds().size - glm::vec3(2)), 0.0f, 1e-5f);

  auto* capsule = GameObject::Create("capsule")->AddComponent<engine::CapsuleCollider>();
  capsule->SetRadius(0.25f);
  capsule->SetDirection(Axis::Z);
  // The height is left at its default of 2, so the capsule reaches 1 along Z and its radius of
  // 0.25 across.
  EXPECT_NEAR(glm::length(capsule->bounds().max() - glm::vec3(0.25f, 0.25f, 1)), 0.0f, 1e-5f);
}

TEST_F(ColliderShapeTest, NegativeSizesAreRefused) {
  auto* box = GameObject::Create("box")->AddComponent<engine::BoxCollider>();
  box->SetSize({1, -1, 1});
  // A refused size leaves the old one in place.
  EXPECT_EQ(box->size(), glm::vec3(1));
  auto* capsule = GameObject::Create("capsule")->AddComponent<engine::CapsuleCollider>();
  capsule->SetRadius(-0.1f);
  capsule->SetHeight(-2);
  EXPECT_EQ(capsule->radius(), 0.5f);
  EXPECT_EQ(capsule->height(), 2.0f);
  // One error for each of the three refused calls.
  EXPECT_EQ(log.Count(engine::LogType::Error), 3);
}

TEST_F(ColliderShapeTest, OnlyACollidersOwnBodyIsAttached) {
  GameObject* root = GameObject::Create("root");
  root->AddComponent<engine::Rigidbody>();
  auto* childBox = GameObject::Create("child", root->transform())->AddComponent<engine::BoxCollider>();
  auto* wall = GameObject::Create("wall")->AddComponent<engine::BoxCollider>();
  // The body is found on a parent as well as on the collider's own object; with none there, as for
  // the wall, it is null.
  EXPECT_EQ(childBox->body(), root->GetComponent<engine::Rigidbody>());
  EXPECT_EQ(wall->body(), nullptr);
  childBox->SetEnabled(false);
  // Disabling the collider detaches it, although the parent still has its body.
  EXPECT_EQ(childBox->body(), nullptr);
}

}  // namespace
