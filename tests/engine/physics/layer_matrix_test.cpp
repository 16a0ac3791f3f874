/*
 * Switches collisions between pairs of layers off and on, and checks the effect on contacts,
 * triggers and falling bodies. The first tests read and write the matrix alone; the others put
 * objects on the two layers, run steps and look at both positions and events. The matrix is
 * reached through static calls, and these tests leave their pairs ignored, so each one relies on
 * starting with a clear matrix.
 */
#include "tests/engine/physics/physics_fixture.h"

using engine::GameObject;
using engine::Physics;
using engine::Rigidbody;
using Log = std::vector<std::string>;

namespace {

// The two layers must differ and lie between 0 and 31, the range the matrix accepts.
constexpr int kMoney = 8;
constexpr int kFurniture = 9;

using LayerMatrixTest = physics_testing::PhysicsTest;

TEST_F(LayerMatrixTest, IgnoringIsSymmetricAndReversible) {
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(kMoney, kFurniture));
  Physics::IgnoreLayerCollision(kMoney, kFurniture);
  // The pair was set in one order and is read in the other. The line after it makes sure that a
  // layer's collisions with itself are left alone.
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(kFurniture, kMoney));
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(kMoney, kMoney));
  Physics::IgnoreLayerCollision(kFurniture, kMoney, false);
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(kMoney, kFurniture));
}

TEST_F(LayerMatrixTest, LayersOutsideTheMatrixAreAnError) {
  Physics::IgnoreLayerCollision(32, 0);
  // The two calls sit just outside either end of the range. Writing and reading both log the
  // error, and the read answers false.
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(-1, 0));
  EXPECT_EQ(log.Count(engine::LogType::Error, "Layers must be between 0 and 31"), 2);
}

TEST_F(LayerMatrixTest, IgnoredLayersPassThroughEachOtherWithoutEvents) {
  Physics::IgnoreLayerCollision(kMoney, kFurniture);
  engine::BoxCollider* table = Table();
  table->gameObject()->SetLayer(kFurniture);
  Listen(table->gameObject(), "table");
  Rigidbody* ghost = Box("ghost", {-2, 1, 0});
  ghost->gameObject()->SetLayer(kMoney);
  Rigidbody* solid = Box("solid", {2, 1, 0});
  Steps(60);
  // The table's underside is at -1, so a box below -2 has gone right through. Free fall over these
  // 1.2 s would bring it to about -6.
  EXPECT_LT(ghost->transform()->position().y, -2.0f);
  EXPECT_NEAR(solid->transform()->position().y, 0.5f, 0.02f);
  EXPECT_EQ(Changes(), (Log{"table.CollisionEnter(solid)"}));
}

TEST_F(LayerMatrixTest, IgnoredLayersDoNotTriggerEachOther) {
  Physics::IgnoreLayerCollision(kMoney, kFurniture);
  GameObject* zone = TriggerBox("zone", {0, 0, 0}, {2, 2, 2})->gameObject();
  zone->SetLayer(kFurniture);
  Listen(zone, "zone");
  Rigidbody* coin = Box("coin", {0, 0, 0}, {0.2f, 0.2f, 0.2f});
  coin->SetUseGravity(false);
  coin->gameObject()->SetLayer(kMoney);
  // The coin starts inside the zone and has no gravity to carry it out, so only the layers can be
  // keeping the zone silent.
  Steps(3);
  EXPECT_TRUE(events().empty());
  coin->gameObject()->SetLayer(0);
  // The coin has not moved; the change of layer alone turns the existing overlap into an Enter.
  Steps(1);
  EXPECT_EQ(Changes(), (Log{"zone.TriggerEnter(coin)"}));
}

TEST_F(LayerMatrixTest, ChangingTheMatrixOrALayerAtRunTimeTakesEffectOnTheNextStep) {
  Table()->gameObject()->SetLayer(kFurniture);
  Rigidbody* box = Box("box", {0, 0.5f, 0});
  Listen(box->gameObject(), "box");
  Steps(30);
  box->gameObject()->SetLayer(kMoney);
  Physics::IgnoreLayerCollision(kMoney, kFurniture);
  // The box was resting on the table, so the new rule has to end a live contact: it reports the
  // Exit and lets the box fall.
  Steps(30);
  EXPECT_LT(box->transform()->position().y, -0.5f);
  EXPECT_EQ(Changes(), (Log{"box.CollisionEnter(table)", "box.CollisionExit(table)"}));
}

TEST_F(LayerMatrixTest, AChildColliderOnAnIgnoredLayerFallsThroughWhileItsSiblingLands) {
  Physics::IgnoreLayerCollision(kMoney, kFurniture);
  Table()->gameObject()->SetLayer(kFurniture);
  GameObject* root = GameObject::Create("root");
  root->transform()->SetPosition({0, 1, 0});
  GameObject* low = GameObject::Create("low", root->transform());
  low->transform()->SetLocalPosition({0, -0.5f, 0});
  low->AddComponent<engine::BoxCollider>()->SetSize({0.5f, 0.5f, 0.5f});
  // The layer is set on the child alone, so filtering has to go by collider and not by the whole
  // body.
  low->SetLayer(kMoney);
  GameObject* high = GameObject::Create("high", root->transform());
  high->transform()->SetLocalPosition({0, 0.5f, 0});
  high->AddComponent<engine::BoxCollider>()->SetSize({2, 0.5f, 2});
  root->AddComponent<Rigidbody>();
  driver.RunFor(2);
  // The wide upper box lands; the lower one hangs below the table's surface.
  EXPECT_NEAR(high->transform()->position().y, 0.25f, 0.03f);
  // With the upper box resting at 0.25, the lower one hangs 1 below it, at -0.75. Had it collided,
  // it would have landed first and held the upper box at 1.25.
  EXPECT_LT(low->transform()->position().y, 0.0f);
}

}  // namespace
