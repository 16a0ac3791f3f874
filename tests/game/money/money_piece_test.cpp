/*
 * Covers the behaviour of single pieces apart from any level: how a thrown piece is turned, when
 * it is pulled over a basket's lid, and what a coupon makes of a price. Pieces are built from an
 * empty object with a renderer, the piece component and a value. Movement takes time, so its tests
 * run the clock for 0.6 s before they read a position or rotation.
 */
#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "engine/core/game_object.h"
#include "engine/rendering/mesh_renderer.h"
#include "game/baskets/bucket.h"
#include "game/baskets/bucket_lid.h"
#include "game/money/coupon.h"
#include "game/money/money.h"
#include "game/money/reward.h"
#include "tests/support/engine_fixture.h"

namespace {

class MoneyPieceTest : public testing_support::EngineTest {
 protected:
  template <class Piece>
  Piece* Make(float value, glm::vec3 at = glm::vec3(0.0f)) {
    engine::GameObject* object = engine::GameObject::Create("Piece");
    object->transform()->SetPosition(at);
    object->AddComponent<engine::MeshRenderer>();
    auto* piece = object->AddComponent<Piece>();
    piece->baseValue = value;
    return piece;
  }
  // Compares directions instead of angles, because one rotation can be written as several sets of
  // Euler angles. Forward and up together fix the rotation, and the probe turns the expected
  // angles into the same two directions.
  static void ExpectAngles(const engine::Transform* transform, glm::vec3 expected) {
    const glm::vec3 forward = transform->forward();
    engine::GameObject* probe = engine::GameObject::Create("Probe");
    probe->transform()->SetEulerAngles(expected);
    EXPECT_NEAR(glm::distance(forward, probe->transform()->forward()), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::distance(transform->up(), probe->transform()->up()), 0.0f, 1e-4f);
  }
};

TEST_F(MoneyPieceTest, OneIsThrownAsABillAndAHalfAsACoin) {
  // The value 1 is the border and belongs to the bills; 0.99 already lies flat like a coin.
  const struct {
    float value;
    glm::vec3 angles;
  } cases[] = {{1.0f, {0.0f, -90.0f, 0.0f}}, {0.5f, {90.0f, 0.0f, 0.0f}}, {0.99f, {90.0f, 0.0f, 0.0f}}, {100.0f, {0.0f, -90.0f, 0.0f}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    Money* piece = Make<Money>(c.value);
    piece->ThrowYourself();
    ExpectAngles(piece->transform(), c.angles);
  }
}

TEST_F(MoneyPieceTest, ThePieceIsPulledOverTheLidOnlyBeyondItsBorder) {
  engine::GameObject* basket = engine::GameObject::Create("Basket");
  engine::GameObject* lid = engine::GameObject::Create("Lid", basket->transform());
  lid->AddComponent<BucketLid>();
  auto* bucket = basket->AddComponent<Bucket>();

  Money* loose = Make<Money>(1, {3.0f, 0.0f, 3.0f});
  loose->CheckBucketBorder();
  driver.RunFor(0.6f);
  EXPECT_EQ(loose->transform()->position(), glm::vec3(3.0f, 0.0f, 3.0f)) << "without a basket nothing moves";

  // The axes are judged one by one against a border between 0.4 and 0.5. At (0.5, 0.1) only x is
  // pulled to the centre and z keeps its 0.1; at (1, 1) both are. The sign does not matter: z =
  // -0.9 is pulled as well.
  const struct {
    glm::vec3 at;
    glm::vec3 after;
  } cases[] = {{{0.4f, 0.0f, -0.4f}, {0.4f, 0.0f, -0.4f}},
               {{0.5f, 0.0f, 0.1f}, {0.0f, 0.0f, 0.1f}},
               {{-0.2f, 0.0f, -0.9f}, {-0.2f, 0.0f, 0.0f}},
               {{1.0f, 0.0f, 1.0f}, {0.0f, 0.0f, 0.0f}}};
  for (const auto& c : cases) {
    Money* piece = Make<Money>(1, c.at);
    // The basket is set by hand, as CheckBucketBorder leaves a piece without one where it is.
    piece->myBucket = bucket;
    piece->CheckBucketBorder();
    driver.RunFor(0.6f);
    const glm::vec3 now = piece->transform()->position();
    EXPECT_NEAR(glm::distance(now, c.after), 0.0f, 1e-4f) << c.at.x << ", " << c.at.z << " ended at " << now.x << ", " << now.z;
  }
}

TEST_F(MoneyPieceTest, CouponsDiscountAShareOrTheirValueAndAFlatPickupLandsTurned) {
  // The two kinds return different things: a percentage coupon gives the share it takes off, 20 %
  // of 12.5 = 2.5, while a flat one gives the price less its value, 3 - 5 = -2.
  Coupon* percent = Make<Coupon>(20);
  percent->isPercentage = true;
  EXPECT_FLOAT_EQ(percent->CalculateDiscount(12.5f), 2.5f);
  EXPECT_FLOAT_EQ(Make<Coupon>(5)->CalculateDiscount(3), -2.0f) << "below zero: the coupon covers the rest";

  Reward* pickup = Make<Reward>(0);
  pickup->OrginizeWithoutBaseValue({1.0f, 0.0f, 2.0f});
  driver.RunFor(0.6f);
  ExpectAngles(pickup->transform(), {0.0f, 90.0f, 0.0f});
}

}  // namespace
