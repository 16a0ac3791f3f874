/*
 * These tests turn a pointer's rotation into a share between two edges, look the share up in a
 * list of zones and pay the earned money times the zone's multiplier. The share comes from the
 * quaternions' z components, so it is not linear in the angle. The first tests call the static
 * functions directly, and the last one lets a bar sweep its pointer and claims from it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/game_object.h"
#include "game/piggy_bank/multiplier_bar.h"
#include "tests/support/engine_fixture.h"

namespace {

glm::quat AboutZ(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 0.0f, 1.0f)); }

// A pointer angle that puts the z components at share t between the edges.
glm::quat AtShare(float t, float left = 60, float right = -60) {
  const float l = std::sin(glm::radians(left) / 2), r = std::sin(glm::radians(right) / 2);
  return AboutZ(glm::degrees(2 * std::asin(l + t * (r - l))));
}

TEST(MultiplierBarZones, TheLastZoneHoldingTheShareWinsAndGapsGiveOne) {
  const std::vector<MultiplierBarPart> zones = {{{0.0f, 0.2f}, 2}, {{0.2f, 0.4f}, 3}, {{0.6f, 1.0f}, 5}};
  struct Case {
    glm::quat pointer;
    float expected;
  };
  const Case cases[] = {
      {AtShare(0.1f), 2}, {AtShare(0.3f), 3}, {AtShare(0.5f), 1}, {AtShare(0.9f), 5},
      // Beyond the edges the share is clamped.
      {AboutZ(80), 2}, {AboutZ(-80), 5},
  };
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(MultiplierBar::MultiplierFor(AboutZ(60), AboutZ(-60), c.pointer, zones), c.expected) << c.pointer.z;
  }
  // Only the z components count: a share of exactly 0.2 lies in both zones and the later wins.
  const glm::quat left(1, 0, 0, 0), right(0, 0, 0, 1);
  EXPECT_FLOAT_EQ(MultiplierBar::MultiplierFor(left, right, glm::quat(0.9f, 0.0f, 0.0f, 0.2f), zones), 3);
  EXPECT_FLOAT_EQ(MultiplierBar::MultiplierFor(left, right, glm::quat(0.9f, 0.5f, 0.5f, 0.1f), zones), 2);
  EXPECT_FLOAT_EQ(MultiplierBar::MultiplierFor(AboutZ(10), AboutZ(10), AboutZ(-40), zones), 2) << "equal edges read as 0";
  EXPECT_FLOAT_EQ(MultiplierBar::MultiplierFor(AboutZ(60), AboutZ(-60), AtShare(0.5f), {}), 1);
}

TEST(MultiplierBarZones, TheAngleOfAShareIsWhereThePayoutChangesZone) {
  struct Case {
    float left, right, share, degrees;
  };
  // Shares are linear in the sine of half the angle, not in the angle.
  for (const Case c : {Case{60, -60, 0, 60}, Case{60, -60, 1, -60}, Case{60, -60, 0.5f, 0}, Case{60, -60, 0.2f, 34.915f},
                       Case{60, -60, 0.4f, 11.478f}, Case{30, -10, 0.5f, 9.8477f}}) {
    EXPECT_NEAR(MultiplierBar::DegreesAtShare(AboutZ(c.left), AboutZ(c.right), c.share), c.degrees, 1e-3f) << c.share;
  }
  const std::vector<MultiplierBarPart> zones = {{{0.0f, 0.2f}, 2}, {{0.2f, 0.4f}, 3}, {{0.4f, 0.6f}, 5}};
  for (const float share : {0.2f, 0.4f}) {
    const float boundary = MultiplierBar::DegreesAtShare(AboutZ(60), AboutZ(-60), share);
    // The left edge has the larger angle, so adding to the angle lowers the share and gives the
    // zone before the boundary.
    const float before = MultiplierBar::MultiplierFor(AboutZ(60), AboutZ(-60), AboutZ(boundary + 0.01f), zones);
    const float after = MultiplierBar::MultiplierFor(AboutZ(60), AboutZ(-60), AboutZ(boundary - 0.01f), zones);
    EXPECT_LT(before, after) << "the zone changes at " << boundary << " degrees";
  }
}

TEST(MultiplierBarZones, TheClaimAndZoneTextsShowTheMultiplier) {
  EXPECT_EQ(MultiplierBar::ClaimText(2), "GET 2X");
  EXPECT_EQ(MultiplierBar::ClaimText(1.5f), "GET 1.5X");
  EXPECT_EQ(MultiplierBar::ZoneText(5), "x5");
  EXPECT_EQ(MultiplierBar::ZoneText(1.5f), "x1.5");
}

class MultiplierBarTest : public testing_support::EngineTest {
 protected:
  MultiplierBar* MakeBar() {
    engine::GameObject* root = engine::GameObject::Create("Bar");
    auto edge = [root](const char* name, float degrees) {
      engine::GameObject* object = engine::GameObject::Create(name, root->transform());
      object->transform()->SetRotation(AboutZ(degrees));
      return object->transform();
    };
    auto* bar = root->AddComponent<MultiplierBar>();
    bar->LeftEdge = edge("Left", 60);
    bar->RightEdge = edge("Right", -60);
    bar->Pointer = edge("Pointer", 0);
    // From the centre, 120 degrees a second reaches an edge in half a second. After 0.25 seconds
    // the pointer is near 30 degrees, a share of about 0.24 in the first zone, which pays 10 * 2 =
    // 20.
    bar->PointerRotateSpeed = 120;
    bar->MultiplierBarParts = {{{0.0f, 0.5f}, 2}, {{0.5f, 1.0f}, 4}};
    bar->oldEarnedMoney = 10;
    return bar;
  }
};

TEST_F(MultiplierBarTest, ThePointerSweepsToTheLeftTurnsAtTheEdgeAndStopsWhenClaimed) {
  MultiplierBar* bar = MakeBar();
  driver.RunFor(0.25f);
  EXPECT_GT(bar->Pointer->eulerAngles().z, 20.0f) << "it starts toward the left edge";
  EXPECT_FLOAT_EQ(bar->currentMultiplier, 2);
  EXPECT_FLOAT_EQ(bar->ClaimMoney, 20);
  driver.RunFor(0.5f);
  EXPECT_EQ(bar->pointerRotateDirection, 1) << "it turned at the left edge";
  // By 1.75 seconds in all, the pointer has crossed to the right edge and is coming back near -30
  // degrees, a share of about 0.76 in the second zone.
  driver.RunFor(1.0f);
  EXPECT_FLOAT_EQ(bar->currentMultiplier, 4);

  const glm::quat stopped = bar->Pointer->rotation();
  EXPECT_FLOAT_EQ(bar->ClaimButton(), 40);
  EXPECT_FLOAT_EQ(bar->ClaimButton(), 0) << "a bar pays once";
  driver.RunFor(0.5f);
  // The dot product of two unit quaternions is 1 when they are the same rotation.
  EXPECT_NEAR(glm::dot(bar->Pointer->rotation(), stopped), 1.0f, 1e-5f) << "the pointer stays where it was";
}

}  // namespace
