/*
 * Checks how a pointer source turns into touch state frame by frame. A test gives Input a scripted
 * pointer or a mouse and steps some frames; the recorder copies what Input reports during each
 * Update, and ExpectFrames compares those copies with a written list, one entry per frame. Events
 * are queued before stepping, so the tests show how they are spread over frames.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/core.h"
#include "engine/input/input.h"
#include "engine/input/mouse_pointer.h"
#include "engine/input/scripted_pointer.h"
#include "tests/support/engine_fixture.h"

using engine::Input;
using engine::TouchPhase;

namespace {

// What one frame's Update saw of the input.
struct Seen {
  int touchCount;
  // Filled with Began when there is no touch, so it means something only while touchCount is above
  // zero.
  TouchPhase phase;
  glm::vec2 position;
  glm::vec2 delta;
  bool down;
  bool up;
};

struct InputRecorder : engine::Behaviour {
  std::vector<Seen> frames;
  void Update() override {
    // There may be no touch; the position then comes from the pointer itself, so hovering still
    // shows.
    const auto touch = Input::firstTouch();
    frames.push_back({Input::touchCount(), touch ? touch->phase : TouchPhase::Began,
                      touch ? touch->position : Input::pointerPosition(), touch ? touch->deltaPosition : glm::vec2(0),
                      Input::pointerDownThisFrame(), Input::pointerUpThisFrame()});
  }
};

class InputTest : public testing_support::EngineTest {
 protected:
  // The base class is constructed before this member, so the engine is set up when the object is
  // created.
  InputRecorder* recorder = engine::GameObject::Create("recorder")->AddComponent<InputRecorder>();

  void ExpectFrames(const std::vector<Seen>& expected) {
    // A fatal check, because the loop below indexes both lists by the expected size.
    ASSERT_EQ(recorder->frames.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
      SCOPED_TRACE("frame " + std::to_string(i + 1));
      const Seen& got = recorder->frames[i];
      EXPECT_EQ(got.touchCount, expected[i].touchCount);
      if (expected[i].touchCount > 0) {
        EXPECT_EQ(got.phase, expected[i].phase) << engine::ToString(got.phase);
      }
      EXPECT_EQ(got.position, expected[i].position);
      EXPECT_EQ(got.delta, expected[i].delta);
      EXPECT_EQ(got.down, expected[i].down);
      EXPECT_EQ(got.up, expected[i].up);
    }
  }
};

TEST_F(InputTest, ScriptedPressMoveReleaseGivesPhasesOverFrames) {
  auto pointer = std::make_shared<engine::ScriptedPointer>();
  // Each step fills one frame here: press, hold, move, hold, release. The sixth frame shows the
  // state once the script has run out.
  pointer->Press({100, 200}).Hold(1).MoveTo({130, 180}).Hold(1).Release();
  Input::SetSource(pointer);
  Step(6);
  // The touch still counts on the frame where it ends and is gone on the next. Delta is the change
  // since the frame before, so the move gives (130 - 100, 180 - 200) = (30, -20).
  ExpectFrames({
      {1, TouchPhase::Began, {100, 200}, {0, 0}, true, false},
      {1, TouchPhase::Stationary, {100, 200}, {0, 0}, false, false},
      {1, TouchPhase::Moved, {130, 180}, {30, -20}, false, false},
      {1, TouchPhase::Stationary, {130, 180}, {0, 0}, false, false},
      {1, TouchPhase::Ended, {130, 180}, {0, 0}, false, true},
      {0, TouchPhase::Began, {130, 180}, {0, 0}, false, false},
  });
  EXPECT_TRUE(pointer->finished());
  EXPECT_FALSE(Input::pointerHeld());
}

TEST_F(InputTest, CancelledTouchEndsAsCancelledAndBadScriptsAreRefused) {
  auto pointer = std::make_shared<engine::ScriptedPointer>();
  pointer->Press({5, 5}).MoveTo({8, 5}).Cancel().MoveTo({50, 60});
  Input::SetSource(pointer);
  Step(4);
  // A cancelled touch also reports the pointer as up in that frame, just as a normal end does.
  ExpectFrames({
      {1, TouchPhase::Began, {5, 5}, {0, 0}, true, false},
      {1, TouchPhase::Moved, {8, 5}, {3, 0}, false, false},
      {1, TouchPhase::Cancelled, {8, 5}, {0, 0}, false, true},
      {0, TouchPhase::Began, {50, 60}, {0, 0}, false, false},  // hovering moves the pointer only
  });

  engine::ScriptedPointer script;
  // Scripts are checked while they are built, not when played: a release with nothing down, a
  // second press and a negative hold throw at once.
  EXPECT_THROW(script.Release(), std::logic_error);
  script.Press({1, 1});
  EXPECT_THROW(script.Press({2, 2}), std::logic_error);
  EXPECT_THROW(script.Hold(-1), std::logic_error);
}

TEST_F(InputTest, MouseClickShorterThanAFrameStillShowsPressThenRelease) {
  auto mouse = std::make_shared<engine::MousePointer>();
  Input::SetSource(mouse);
  // All these events arrive before the first frame. If they were applied together, the press and
  // release would cancel out and Update would see no click.
  mouse->Move({10, 10});
  mouse->Press({20, 30});
  mouse->Press({21, 31});  // a second button while down: ignored
  mouse->Move({25, 35});
  mouse->Release({26, 36});
  mouse->Release({27, 37});  // already up: ignored
  Step(3);
  // The second frame's delta is (26 - 20, 36 - 30) = (6, 6), which covers the queued move and the
  // release in one go.
  ExpectFrames({
      {1, TouchPhase::Began, {20, 30}, {0, 0}, true, false},
      // The move queued after the press lands with the release, on the next frame.
      {1, TouchPhase::Ended, {26, 36}, {6, 6}, false, true},
      {0, TouchPhase::Began, {26, 36}, {0, 0}, false, false},
  });
}

TEST_F(InputTest, NoSourceMeansNoTouches) {
  Step(2);
  // Without a source the pointer stays at the origin.
  ExpectFrames({{0, TouchPhase::Began, {0, 0}, {0, 0}, false, false}, {0, TouchPhase::Began, {0, 0}, {0, 0}, false, false}});
}

}  // namespace
