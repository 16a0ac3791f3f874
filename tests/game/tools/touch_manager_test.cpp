/*
 * Drives TouchManager with a scripted pointer, one frame for each Step, and checks which events it
 * raises and what they carry. The fixture installs the pointer and a main camera, then subscribes
 * to the four events and records them in order. Each test scripts a gesture first and then steps
 * enough frames to play it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/camera/camera.h"
#include "engine/input/input.h"
#include "engine/input/scripted_pointer.h"
#include "game/tools/touch_manager.h"
#include "tests/support/engine_fixture.h"

namespace {

using FeskTools::TouchInput;
using FeskTools::TouchManager;

class TouchManagerTest : public testing_support::EngineTest {
 protected:
  std::shared_ptr<engine::ScriptedPointer> pointer = std::make_shared<engine::ScriptedPointer>();
  TouchManager* touches = nullptr;
  // Names of the events in the order raised. OnTouch carries no input, so it adds an entry here
  // but none to inputs, and the two lists do not share indices.
  std::vector<std::string> seen;
  std::vector<TouchInput> inputs;
  // The handlers write to this fixture through a captured pointer, so their subscriptions are kept
  // with it and declared after the lists they fill.
  std::vector<engine::Subscription> subscriptions;

  TouchManagerTest() {
    engine::Input::SetSource(pointer);
    // An orthographic camera looking along +Z, so world x and y follow the screen.
    engine::GameObject* camera = engine::GameObject::Create("Main Camera");
    camera->SetTag(engine::Camera::kMainCameraTag);
    camera->AddComponent<engine::Camera>()->SetOrthographic(true);
    touches = engine::GameObject::Create("Touch")->AddComponent<TouchManager>();
    const auto record = [this](const char* name) {
      // The name is captured as a pointer, which is valid later because string literals live for
      // the whole run.
      return [this, name](TouchInput input) {
        seen.push_back(name);
        inputs.push_back(input);
      };
    };
    subscriptions.push_back(touches->onTouchBegan.Subscribe(record("began")));
    subscriptions.push_back(touches->onTouchMoved.Subscribe(record("moved")));
    subscriptions.push_back(touches->onTouchEnded.Subscribe(record("ended")));
    subscriptions.push_back(touches->OnTouch.Subscribe([this] { seen.push_back("touch"); }));
  }
};

TEST_F(TouchManagerTest, ATapInTwoFramesGivesOneBeganAndOneEnded) {
  pointer->Tap({100, 200});
  // The tap takes two frames; the other two show that nothing more is raised after the release.
  Step(4);
  EXPECT_EQ(seen, (std::vector<std::string>{"began", "touch", "ended"}));
  EXPECT_EQ(inputs[0].Phase, FeskTools::TouchPhase::Started);
  EXPECT_EQ(inputs[0].FirstScreenPosition, glm::vec2(100, 200));
  EXPECT_EQ(touches->touch().Phase, FeskTools::TouchPhase::NotActive);
  EXPECT_EQ(touches->touch().ScreenPosition, glm::vec2(100, 200)) << "positions keep their last values";
}

TEST_F(TouchManagerTest, AMovingAndAStillFingerRaiseAMoveEveryFrame) {
  // Five frames: press, move, two of holding and release. The inputs are then 0 began, 1 the real
  // move, 2 and 3 the still finger, 4 ended.
  pointer->Press({100, 200}).MoveTo({130, 180}).Hold(2).Release();
  Step(5);
  EXPECT_EQ(seen, (std::vector<std::string>{"began", "touch", "moved", "moved", "moved", "ended"}));
  EXPECT_EQ(inputs[1].DeltaScreenPosition, glm::vec2(30, -20));
  EXPECT_EQ(inputs[1].ScreenPosition, glm::vec2(130, 180));
  EXPECT_EQ(inputs[1].FirstScreenPosition, glm::vec2(100, 200));
  // Just the direction is checked against zero, since the size of the move in world units depends
  // on the camera's view.
  const glm::vec2 worldMove = inputs[1].WorldPosition - inputs[0].WorldPosition;
  EXPECT_GT(worldMove.x, 0.0f);
  EXPECT_LT(worldMove.y, 0.0f);
  EXPECT_EQ(inputs[1].DeltaWorldPosition, worldMove);
  for (int still : {2, 3}) {
    EXPECT_EQ(inputs[static_cast<std::size_t>(still)].DeltaScreenPosition, glm::vec2(0.0f));
    EXPECT_EQ(inputs[static_cast<std::size_t>(still)].DeltaWorldPosition, glm::vec2(0.0f));
  }
  EXPECT_EQ(inputs[4].ScreenPosition, glm::vec2(130, 180));
}

TEST_F(TouchManagerTest, AnInactiveManagerReadsAndRaisesNothing) {
  // The move is scripted but falls in the frames after the manager is switched off, so neither the
  // position nor the phase may change from the press.
  pointer->Press({10, 10}).MoveTo({50, 60});
  Step(1);
  touches->isActive = false;
  Step(2);
  EXPECT_EQ(seen, (std::vector<std::string>{"began", "touch"}));
  EXPECT_EQ(touches->touch().ScreenPosition, glm::vec2(10, 10));
  EXPECT_EQ(touches->touch().Phase, FeskTools::TouchPhase::Started);
}

TEST_F(TouchManagerTest, ACancelledTouchEnds) {
  pointer->Press({10, 10}).Cancel();
  Step(2);
  // There is no separate event for cancelling; listeners see the same end as for a lifted finger.
  EXPECT_EQ(seen.back(), "ended");
}

}  // namespace
