/*
 * Tests tweens whose path is more than a straight blend: jumps, punches, shakes and Bezier paths.
 * Each moves the fixture's transform frame by frame, and the tests compare poses on the way or
 * record extremes in an update callback. A common rule is that the motion ends on its exact end or
 * start pose, however far it swung. Several tests set a finer frame time of 1/64 or 1/256, which
 * floats hold exactly, so the stated number of steps adds up to exactly one second.
 */
#include <algorithm>
#include <string>

#include "tests/engine/tween/tween_fixture.h"

using engine::BezierLeg;
using engine::BezierPath;
using engine::Ease;
using engine::PoseChannel;
using engine::Transform;
using engine::Tween;
using engine::Tweens;

namespace {

using ShapedTweenTest = TweenTest;

TEST_F(ShapedTweenTest, AJumpHopsToPowerAndLandsOnItsEnd) {
  transform->SetPosition({0, 1, 0});
  // Two hops of power 2 in eight frames give four frames per hop. A quarter into a hop the height
  // is 4 * 2 * 0.25 * 0.75 = 1.5, so Y is 2.5, and the peak is 1 + 2 = 3.
  Tweens::Jump(transform, {4, 1, 0}, 2, 2, 1).WithEase(Ease::Linear);
  const std::vector<glm::vec3> expected = {{0.5f, 2.5f, 0}, {1, 3, 0}, {1.5f, 2.5f, 0}, {2, 1, 0},
                                           {2.5f, 2.5f, 0}, {3, 3, 0}, {3.5f, 2.5f, 0}, {4, 1, 0}};
  for (std::size_t frame = 0; frame < expected.size(); ++frame) {
    Step();
    EXPECT_TRUE(Near(transform->position(), expected[frame])) << "frame " << frame + 1;
  }
}

TEST_F(ShapedTweenTest, AJumpInPlaceEndsOnTheStartPose) {
  transform->SetPosition({2, 0, 3});
  Tweens::Jump(transform, {2, 0, 3}, 1, 3, 0.75f);
  Run(1);
  // Compared exactly, so no rounding from the three hops may remain.
  EXPECT_EQ(transform->position(), glm::vec3(2, 0, 3));
}

struct PunchCase {
  std::string name;
  PoseChannel channel;
  glm::vec3 amount;
};

TEST_F(ShapedTweenTest, PunchesSwingOutAndEndExactlyOnTheStartPose) {
  const std::vector<PunchCase> cases = {{"position", PoseChannel::Position, {0, 2, 0}},
                                        {"scale", PoseChannel::Scale, {0.5f, 0.5f, 0.5f}},
                                        {"rotation", PoseChannel::Rotation, {0, 0, 40}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The start pose differs from zero and identity on purpose, so falling back to default values
    // would not pass as a return to the start. It is set again for each case.
    transform->SetLocalPosition({1, 2, 3});
    transform->SetLocalScale({2, 2, 2});
    transform->SetLocalEulerAngles({0, 30, 0});
    const glm::vec3 position = transform->localPosition();
    const glm::vec3 scale = transform->localScale();
    const glm::quat rotation = transform->localRotation();
    float farthest = 0;
    driver.SetDeltaTime(1.0f / 64);
    // The callback refers to locals of this loop pass, so the tween has to finish within the 64
    // steps below.
    Tweens::Punch(transform, c.channel, c.amount, 1, 4).WithEase(Ease::Linear).WhenUpdated([&] {
      // A case moves one channel, so the other two terms stay near zero and the sum is that
      // channel's offset. Rotation is in degrees, to match the 40 in its amount.
      const float moved = glm::distance(transform->localPosition(), position) +
                          glm::distance(transform->localScale(), scale) +
                          glm::degrees(glm::angle(glm::inverse(rotation) * transform->localRotation()));
      farthest = std::max(farthest, moved);
    });
    Step(64);
    // Proves the punch really swung out: the position case must pass 0.8 * 2 = 1.6.
    EXPECT_GT(farthest, 0.8f * glm::length(c.amount));
    EXPECT_TRUE(Near(transform->localPosition(), position, 1e-5f));
    EXPECT_TRUE(Near(transform->localScale(), scale, 1e-5f));
    EXPECT_TRUE(SameRotation(transform->localRotation(), rotation, 1e-6f));
  }
}

TEST_F(ShapedTweenTest, APunchWithoutElasticityNeverSwingsPastTheStart) {
  driver.SetDeltaTime(1.0f / 64);
  bool behind = false;
  bool ahead = false;
  // The last argument, 0, is the elasticity, which removes the swing to the far side.
  Tweens::Punch(transform, PoseChannel::Position, {1, 0, 0}, 1, 5, 0).WithEase(Ease::Linear).WhenUpdated([&] {
    behind = behind || transform->localPosition().x < -1e-6f;
    ahead = ahead || transform->localPosition().x > 0.5f;
  });
  Step(64);
  // Without this check a punch that never moved would also pass the one below.
  EXPECT_TRUE(ahead);
  EXPECT_FALSE(behind);
}

TEST_F(ShapedTweenTest, AShakeStaysWithinItsStrengthAndEndsOnTheOriginalRotation) {
  transform->SetLocalEulerAngles({10, 20, 0});
  const glm::vec3 original = transform->localEulerAngles();
  const glm::quat originalRotation = transform->localRotation();
  driver.SetDeltaTime(1.0f / 64);
  float largest = 0;
  Tweens::Shake(transform, PoseChannel::Rotation, 1, {0, 0, 15}, 12, 90, true).WhenUpdated([&] {
    // The rotation relative to the start, whose angle gives the size of the shake.
    const glm::quat offset = glm::inverse(originalRotation) * transform->localRotation();
    largest = std::max(largest, glm::degrees(glm::angle(offset)));
  });
  Step(64);
  EXPECT_GT(largest, 5.0f);
  EXPECT_LE(largest, 15.0f + 1e-3f);
  EXPECT_TRUE(SameRotation(transform->localRotation(), originalRotation, 1e-6f));
  EXPECT_TRUE(Near(transform->localEulerAngles(), original, 1e-3f));
}

TEST_F(ShapedTweenTest, AShakeDrawsFromTheEngineRandomGenerator) {
  auto shake = [&](std::uint64_t seed) {
    // Seeding and resetting the position before each shake leaves the seed as the one difference
    // between runs.
    engine::Random::InitState(seed);
    transform->SetLocalPosition({0, 0, 0});
    std::vector<glm::vec3> path;
    Tweens::Shake(transform, PoseChannel::Position, 0.5f, {1, 1, 0}, 6, 180).WhenUpdated([&] {
      path.push_back(transform->localPosition());
    });
    Run(0.5f);
    return path;
  };
  const auto first = shake(7);
  EXPECT_EQ(first, shake(7));
  EXPECT_NE(first, shake(8));
  EXPECT_EQ(first.back(), glm::vec3(0));
}

// Two legs whose control points lie on the line between their ends, so distances are easy.
std::vector<BezierLeg> StraightLegs() {
  // A leg holds two control points and its end, and begins where the one before it ended. These
  // run 3 units along X, then 3 along Y.
  return {{{1, 0, 0}, {2, 0, 0}, {3, 0, 0}}, {{3, 1, 0}, {3, 2, 0}, {3, 3, 0}}};
}

std::vector<BezierLeg> CurvedLegs() {
  return {{{0, 2, 0}, {2, 2, 0}, {2, 0, 0}}, {{2, -2, 0}, {5, -2, 1}, {5, 0, 1}}, {{5, 1, 1}, {6, 1, 1}, {6, 0, 0}}};
}

TEST(BezierPath, WalksByDistanceAndPassesEveryWaypoint) {
  const BezierPath straight({0, 0, 0}, StraightLegs());
  EXPECT_NEAR(straight.length(), 6, 1e-3f);
  // The corner lies 3 of 6 units along.
  EXPECT_NEAR(straight.FractionAtWaypoint(1), 0.5f, 1e-4f);
  EXPECT_TRUE(Near(straight.PointAt(0.25f), {1.5f, 0, 0}, 1e-3f));
  // 0.75 of 6 units is 4.5: the whole first leg and 1.5 units of the second.
  EXPECT_TRUE(Near(straight.PointAt(0.75f), {3, 1.5f, 0}, 1e-3f));

  const BezierPath curved({0, 0, 0}, CurvedLegs());
  // The start counts as a waypoint, followed by the three leg ends.
  ASSERT_EQ(curved.waypointCount(), 4u);
  for (std::size_t i = 0; i < curved.waypointCount(); ++i) {
    EXPECT_TRUE(Near(curved.PointAt(curved.FractionAtWaypoint(i)), curved.waypoint(i), 1e-3f)) << "waypoint " << i;
  }
  EXPECT_EQ(curved.PointAt(1), glm::vec3(6, 0, 0));
  // A fraction below 0 is held at the start.
  EXPECT_EQ(curved.PointAt(-1), glm::vec3(0, 0, 0));
}

TEST_F(ShapedTweenTest, APathTweenPassesItsWaypointsAndEndsOnTheLast) {
  transform->SetPosition({0, 0, 0});
  // Built from the same start and legs as the tween's path, to supply the waypoints and length to
  // compare with.
  const BezierPath path({0, 0, 0}, CurvedLegs());
  driver.SetDeltaTime(1.0f / 256);
  std::vector<float> closest(path.waypointCount(), 1e9f);
  Tweens::Path(transform, CurvedLegs(), 1).WithEase(Ease::Linear).WhenUpdated([&] {
    for (std::size_t i = 0; i < closest.size(); ++i) {
      closest[i] = std::min(closest[i], glm::distance(transform->position(), path.waypoint(i)));
    }
  });
  Step(256);
  // With a linear ease a frame covers 1/256 of the length, so some frame must come within one such
  // step of each waypoint.
  const float stepLength = path.length() / 256;
  // Waypoint 0 is where the object already stands, so it is skipped.
  for (std::size_t i = 1; i < closest.size(); ++i) EXPECT_LE(closest[i], stepLength) << "waypoint " << i;
  EXPECT_EQ(transform->position(), glm::vec3(6, 0, 0));
}

TEST_F(ShapedTweenTest, APathsEaseSpansTheWholePathAndRelativeLegsStartFromTheObject) {
  transform->SetPosition({10, 0, 0});
  // No ease is set, so the default applies. The legs are offsets from X = 10.
  Tweens::Path(transform, StraightLegs(), 1).Relative();
  Run(0.5f);
  // OutQuad puts the halfway moment three quarters of the way along: 4.5 of 6 units.
  EXPECT_TRUE(Near(transform->position(), {13, 1.5f, 0}, 1e-3f));
  Run(0.5f);
  EXPECT_TRUE(Near(transform->position(), {13, 3, 0}));
}

TEST_F(ShapedTweenTest, AnInvertedPathRunsFromItsLastWaypointBack) {
  transform->SetPosition({0, 0, 0});
  Tweens::Path(transform, StraightLegs(), 1).WithEase(Ease::Linear).Inverted();
  // Inverting moves the object to the last waypoint at once, before any frame runs.
  EXPECT_TRUE(Near(transform->position(), {3, 3, 0}));
  Run(0.25f);
  // A quarter of 6 units is 1.5, measured back from the end at Y = 3.
  EXPECT_TRUE(Near(transform->position(), {3, 1.5f, 0}, 1e-3f));
  Run(0.75f);
  EXPECT_TRUE(Near(transform->position(), {0, 0, 0}));
}

}  // namespace
