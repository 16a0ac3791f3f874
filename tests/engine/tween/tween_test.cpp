/*
 * Plays tweens on transforms and plain variables, and checks where they start, what they show on
 * the way, what they leave at the end and when their callbacks run. The tests start a tween, step
 * whole 1/8 s frames with Run or Step, and compare what the tween has written. Because delays,
 * halfway points and ends fall exactly on frames, the expected numbers can be worked out by hand
 * from the ease.
 */
#include <functional>
#include <string>

#include "tests/engine/tween/tween_fixture.h"

using engine::Axis;
using engine::Ease;
using engine::LoopMode;
using engine::Space;
using engine::Transform;
using engine::Tween;
using engine::Tweens;

namespace {

// A child at the parent's origin; the parent sits at (10, 0, 0) turned 30 degrees about Z,
// so world and local values differ.
class TransformTweenTest : public TweenTest {
 protected:
  TransformTweenTest() {
    // The child's local pose is zero, so its world pose is the parent's: world tweens start from x
    // = 10 and 30 degrees, local ones from 0.
    parent->SetPosition({10, 0, 0});
    parent->SetEulerAngles({0, 0, 30});
    transform->SetParent(parent, false);
  }
  Transform* parent = engine::GameObject::Create("parent")->transform();
};

// One row of the shortcut table: `start` launches a one-second tween, `read` fetches the property
// it should drive, and `halfway` and `end` are that property after 0.5 s and 1 s.
struct ShortcutCase {
  std::string name;
  std::function<Tween(Transform*)> start;
  std::function<glm::vec3(const Transform*)> read;
  glm::vec3 halfway;
  glm::vec3 end;
};

glm::vec3 World(const Transform* t) { return t->position(); }
glm::vec3 Local(const Transform* t) { return t->localPosition(); }
glm::vec3 WorldAngles(const Transform* t) { return t->eulerAngles(); }
glm::vec3 LocalAngles(const Transform* t) { return t->localEulerAngles(); }

TEST_F(TransformTweenTest, ShortcutsReachHalfwayAndTheEndOnTheirOwnProperty) {
  // World rows start from the parent's pose: "rotate world" goes from 30 to 90 degrees and passes
  // 60, and "rotate world by" reaches 30 + 225 = 255, then 480, read back as 120. "rotate local
  // by" passes -200, read as 160, and ends at -400, read as 320.
  const std::vector<ShortcutCase> cases = {
      {"move world", [](Transform* t) { return Tweens::Move(t, {20, 4, 0}, 1); }, World, {15, 2, 0}, {20, 4, 0}},
      {"move local", [](Transform* t) { return Tweens::Move(t, {2, 4, 0}, 1, Space::Self); }, Local, {1, 2, 0},
       {2, 4, 0}},
      {"move world y", [](Transform* t) { return Tweens::MoveAxis(t, Axis::Y, 8, 1); }, World, {10, 4, 0},
       {10, 8, 0}},
      {"move local x", [](Transform* t) { return Tweens::MoveAxis(t, Axis::X, 6, 1, Space::Self); }, Local,
       {3, 0, 0}, {6, 0, 0}},
      {"scale", [](Transform* t) { return Tweens::Scale(t, 3, 1); }, [](const Transform* t) { return t->localScale(); },
       {2, 2, 2}, {3, 3, 3}},
      {"rotate world", [](Transform* t) { return Tweens::Rotate(t, {0, 0, 90}, 1); }, WorldAngles, {0, 0, 60},
       {0, 0, 90}},
      {"rotate local", [](Transform* t) { return Tweens::Rotate(t, {0, 90, 0}, 1, Space::Self); }, LocalAngles,
       {0, 45, 0}, {0, 90, 0}},
      // "By" turns the whole way: 450 degrees passes 255 halfway, which no short turn does.
      {"rotate world by", [](Transform* t) { return Tweens::RotateBy(t, {0, 0, 450}, 1); }, WorldAngles,
       {0, 0, 255}, {0, 0, 120}},
      {"rotate local by", [](Transform* t) { return Tweens::RotateBy(t, {0, 0, -400}, 1, Space::Self); }, LocalAngles,
       {0, 0, 160}, {0, 0, 320}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The rows share one transform, so its local pose is reset; otherwise a row would start where
    // the previous one ended and miss its halfway value.
    transform->SetLocalPosition({0, 0, 0});
    transform->SetLocalRotation(glm::quat(1, 0, 0, 0));
    transform->SetLocalScale(glm::vec3(1));
    // The halfway values assume a linear blend; the default ease would already be at 0.75 there.
    Tween tween = c.start(transform).WithEase(Ease::Linear);
    Run(0.5f);
    EXPECT_TRUE(Near(c.read(transform), c.halfway, 1e-3f));
    Run(0.5f);
    EXPECT_TRUE(Near(c.read(transform), c.end, 1e-3f));
    EXPECT_FALSE(tween.IsActive());
  }
}

TEST_F(TweenTest, ValueTweensBlendEveryKindOfValueThroughTheSetter) {
  float f = 2;
  int i = 0;
  glm::vec2 v2(0);
  glm::vec3 v3(1, 1, 1);
  engine::Color color = engine::Color::Clear();
  glm::quat q(1, 0, 0, 0);
  // The getters and setters capture locals by reference, so these one-second tweens must finish
  // before the test returns; the two half-second runs see to that.
  auto linear = [](Tween t) { t.WithEase(Ease::Linear); };
  linear(Tweens::Value([&] { return f; }, [&](float x) { f = x; }, 4.0f, 1));
  linear(Tweens::Value([&] { return i; }, [&](int x) { i = x; }, 3, 1));
  linear(Tweens::Value([&] { return v2; }, [&](glm::vec2 x) { v2 = x; }, glm::vec2(2, -2), 1));
  linear(Tweens::Value([&] { return v3; }, [&](glm::vec3 x) { v3 = x; }, glm::vec3(3, 1, -1), 1));
  linear(Tweens::Value([&] { return color; }, [&](engine::Color x) { color = x; }, engine::Color(1, 0.5f, 0, 1), 1));
  linear(Tweens::Value([&] { return q; }, [&](glm::quat x) { q = x; }, Transform::EulerToQuat({0, 90, 0}), 1));
  Run(0.5f);
  EXPECT_FLOAT_EQ(f, 3);
  EXPECT_EQ(i, 2);  // 1.5 rounds away from zero
  EXPECT_EQ(v2, glm::vec2(1, -1));
  EXPECT_EQ(v3, glm::vec3(2, 1, 0));
  EXPECT_EQ(color, engine::Color(0.5f, 0.25f, 0, 0.5f));
  EXPECT_TRUE(SameRotation(q, Transform::EulerToQuat({0, 45, 0})));
  Run(0.5f);
  // The end is compared exactly: the last write has to be the target itself, not a blend that
  // comes close to it.
  EXPECT_EQ(f, 4);
  EXPECT_EQ(i, 3);
  EXPECT_EQ(v2, glm::vec2(2, -2));
  EXPECT_EQ(v3, glm::vec3(3, 1, -1));
  EXPECT_EQ(color, engine::Color(1, 0.5f, 0, 1));
  EXPECT_TRUE(SameRotation(q, Transform::EulerToQuat({0, 90, 0})));
}

TEST_F(TweenTest, TheDefaultEaseIsOutQuad) {
  float value = 0;
  Tweens::Value([&] { return value; }, [&](float x) { value = x; }, 1.0f, 1);
  // Out-quad is 1 - (1 - t)^2, which gives 0.75 at t = 0.5, where linear would give 0.5 and
  // in-quad 0.25.
  Run(0.5f);
  EXPECT_FLOAT_EQ(value, 0.75f);
}

// The tween goes from 0 to 1 in one-second passes, so 1.25 s is a quarter into the second pass.
// Restart reads 0.25 again, Yoyo runs back from 1 and reads 0.75, and Incremental builds on the
// first pass and reads 1.25.
struct LoopCase {
  LoopMode mode;
  int count;
  float atOneAndAQuarter;
  float end;
};

// The enum value indexes the array, so the names must stay in the order of LoopMode and cover each
// mode used. The count keeps the two Yoyo rows apart, as test names must be unique.
std::string LoopCaseName(const ::testing::TestParamInfo<LoopCase>& info) {
  const char* modes[] = {"Restart", "Yoyo", "Incremental"};
  return modes[static_cast<int>(info.param.mode)] + std::to_string(info.param.count);
}

class LoopTest : public TweenTest, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(LoopTest, LoopsPlayEachPassAndEndOnTheRightValue) {
  const LoopCase& c = GetParam();
  float value = 0;
  int loopsDone = 0;
  int completions = 0;
  Tween tween = Tweens::Value([&] { return value; }, [&](float x) { value = x; }, 1.0f, 1)
                    .WithEase(Ease::Linear)
                    .WithLoops(c.count, c.mode)
                    .WhenLoopDone([&] { ++loopsDone; })
                    .WhenCompleted([&] { ++completions; });
  Run(1.25f);
  EXPECT_FLOAT_EQ(value, c.atOneAndAQuarter);
  // Plays the remaining passes: for three loops, 14 frames after the 10 above. The last pass
  // counts as a loop too, while completion comes once for the whole tween.
  Run(c.count - 1.25f);
  EXPECT_FLOAT_EQ(value, c.end);
  EXPECT_EQ(loopsDone, c.count);
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(tween.IsActive());
}

// Yoyo appears twice because the parity of the count decides its end: two passes return to 0,
// three finish on 1.
INSTANTIATE_TEST_SUITE_P(Modes, LoopTest,
                         ::testing::Values(LoopCase{LoopMode::Restart, 3, 0.25f, 1}, LoopCase{LoopMode::Yoyo, 2, 0.75f, 0},
                                           LoopCase{LoopMode::Yoyo, 3, 0.75f, 1},
                                           LoopCase{LoopMode::Incremental, 3, 1.25f, 3}),
                         LoopCaseName);

TEST_F(TweenTest, EndlessLoopsNeverComplete) {
  bool completed = false;
  Tween tween = Tweens::Move(transform, {1, 0, 0}, 0.5f).WithLoops(-1, LoopMode::Yoyo).WhenCompleted([&] {
    completed = true;
  });
  Run(20);
  EXPECT_TRUE(tween.IsActive());
  EXPECT_FALSE(completed);
  EXPECT_TRUE(Near(transform->position(), {0, 0, 0}));  // 40 passes: back at the start
}

TEST_F(TweenTest, DelayHoldsTheStartAndTheStartValueIsReadWhenItEnds) {
  Tween tween = Tweens::MoveAxis(transform, Axis::X, 10, 1).WithEase(Ease::Linear).WithDelay(0.5f).WhenStarted(
      Note("started"));
  Run(0.25f);
  transform->SetPosition({2, 0, 0});  // moved during the delay: the tween starts from here
  Run(0.125f);
  EXPECT_TRUE(trace.empty());
  // The fourth frame brings the time to 0.5 s and ends the delay. The tween starts here but has no
  // time of its own yet, so x is still 2.
  Step();
  EXPECT_EQ(trace, (std::vector<std::string>{"started@0.500"}));
  EXPECT_TRUE(Near(transform->position(), {2, 0, 0}));
  // One eighth of the way from 2 to 10 adds 1.
  Step();
  EXPECT_TRUE(Near(transform->position(), {3, 0, 0}));
  Run(0.875f);
  EXPECT_TRUE(Near(transform->position(), {10, 0, 0}));
  EXPECT_FALSE(tween.IsActive());
}

// `atOnce` is the position straight after the tween is set up, before a frame has run; `end` is
// the position one second later.
struct EndsCase {
  std::string name;
  bool relative;
  bool inverted;
  glm::vec3 atOnce;
  glm::vec3 end;
};

TEST_F(TweenTest, RelativeAndInvertedChangeTheEnds) {
  const std::vector<EndsCase> cases = {
      {"plain", false, false, {2, 0, 0}, {5, 0, 0}},
      {"relative", true, false, {2, 0, 0}, {7, 0, 0}},
      {"inverted shows the given value at once", false, true, {5, 0, 0}, {2, 0, 0}},
      {"relative and inverted", true, true, {7, 0, 0}, {2, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    transform->SetPosition({2, 0, 0});
    // Relative adds the start to the given value, 2 + 5 = 7, and inverted swaps the two ends. With
    // both, the object jumps to 7 and travels back to 2.
    Tweens::Move(transform, {5, 0, 0}, 1).Relative(c.relative).Inverted(c.inverted);
    EXPECT_TRUE(Near(transform->position(), c.atOnce));
    Run(1);
    EXPECT_TRUE(Near(transform->position(), c.end));
  }
}

TEST_F(TweenTest, TimeScaleZeroHoldsScaledTweensButNotUnscaledOnes) {
  engine::Transform* other = engine::GameObject::Create("other")->transform();
  Tween scaled = Tweens::Move(transform, {1, 0, 0}, 1);
  Tween unscaled = Tweens::Move(other, {1, 0, 0}, 1).WithUnscaledTime();
  engine::Time::SetTimeScale(0);
  Run(2);
  EXPECT_TRUE(Near(transform->position(), {0, 0, 0}));
  EXPECT_TRUE(scaled.IsActive());
  EXPECT_TRUE(Near(other->position(), {1, 0, 0}));
  EXPECT_FALSE(unscaled.IsActive());
  // The scaled tween still has its whole second to go, and at double speed half a second of frames
  // covers it.
  engine::Time::SetTimeScale(2);
  Run(0.5f);
  EXPECT_TRUE(Near(transform->position(), {1, 0, 0}));
}

TEST_F(TweenTest, OfTwoTweensOnOnePropertyTheLaterOneWritesLast) {
  Tween first = Tweens::MoveAxis(transform, Axis::X, 10, 1).WithEase(Ease::Linear);
  Tweens::MoveAxis(transform, Axis::X, -10, 1).WithEase(Ease::Linear);
  Run(0.5f);
  // The second starts from where the first put the object in the first frame (1.25).
  EXPECT_FLOAT_EQ(transform->position().x, 1.25f - 11.25f * 0.5f);
  // Starting a second tween on the property does not stop the first; both keep stepping, and the
  // later one's write is what remains.
  EXPECT_TRUE(first.IsActive());
  Run(0.5f);
  EXPECT_FLOAT_EQ(transform->position().x, -10);
}

// A drag starts a new short move every frame; each starts where the last frame left the
// object, so the object keeps following rather than standing still.
TEST_F(TweenTest, AMoveStartedEveryFrameKeepsTheObjectFollowing) {
  float previous = 0;
  for (int frame = 1; frame <= 8; ++frame) {
    // Each move lasts four frames, so earlier ones are still running when the next begins. The
    // target moves on by 10 a frame to stay ahead of the object.
    Tweens::MoveAxis(transform, Axis::X, 10.0f * frame, 0.5f);
    Step();
    const float x = transform->position().x;
    EXPECT_GT(x, previous) << "frame " << frame;
    previous = x;
  }
}

TEST_F(TweenTest, TweensKeepRunningOnAnInactiveObject) {
  object->SetActive(false);
  bool completed = false;
  Tweens::Move(transform, {0, 3, 0}, 0.5f).WhenCompleted([&] { completed = true; });
  Run(0.5f);
  EXPECT_TRUE(completed);
  EXPECT_TRUE(Near(transform->position(), {0, 3, 0}));
}

TEST_F(TweenTest, TweensStepAfterUpdateAndBeforeLateUpdate) {
  // The fields start at -1, so a callback that never ran can't pass for one that saw x = 0.
  struct Watcher : engine::Behaviour {
    float seenInUpdate = -1, seenInLateUpdate = -1;
    void Update() override { seenInUpdate = transform()->position().x; }
    void LateUpdate() override { seenInLateUpdate = transform()->position().x; }
  };
  auto* watcher = object->AddComponent<Watcher>();
  // One frame is half of this tween's 0.25 s, so LateUpdate sees 0.5 in the same frame in which
  // Update still saw 0.
  Tweens::MoveAxis(transform, Axis::X, 1, 0.25f).WithEase(Ease::Linear);
  Step();
  EXPECT_FLOAT_EQ(watcher->seenInUpdate, 0);
  EXPECT_FLOAT_EQ(watcher->seenInLateUpdate, 0.5f);
  EXPECT_EQ(&engine.GetSystem<engine::TweenSystem>(), &Tweens::system());
}

}  // namespace
