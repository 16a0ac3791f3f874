#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/core.h"
#include "engine/input/input.h"
#include "engine/input/scripted_pointer.h"
#include "engine/screen/screen.h"
#include "engine/ui/gui.h"
#include "tests/support/engine_fixture.h"

namespace {

using engine::GUI;
using engine::Rect;

// Two buttons side by side at the top of the screen, at depth 3; counts their clicks.
class TwoButtons final : public engine::Behaviour {
 public:
  void OnGUI() override {
    GUI::SetDepth(3);
    if (GUI::Button(Rect(0, 0, 200, 100), "left")) ++leftClicks;
    if (GUI::Button(Rect(200, 0, 200, 100), "right")) ++rightClicks;
  }
  int leftClicks = 0;
  int rightClicks = 0;
};

class GuiTest : public testing_support::EngineTest {
 protected:
  GuiTest() {
    engine::Input::SetSource(pointer);
    buttons = engine::GameObject::Create("buttons")->AddComponent<TwoButtons>();
    Step();
  }

  // A GUI position (from the top-left) as the pointer's screen position (from the bottom-left).
  static glm::vec2 Screen(float x, float y) { return {x, static_cast<float>(engine::Screen::height()) - y}; }

  std::shared_ptr<engine::ScriptedPointer> pointer = std::make_shared<engine::ScriptedPointer>();
  TwoButtons* buttons = nullptr;
};

// A click is a release over the button the pointer went down on, whatever happened between.
TEST_F(GuiTest, AButtonIsClickedByAReleaseOverItAfterAPressOnIt) {
  struct Row {
    const char* name;
    glm::vec2 press, release;
    bool cancelled;
    int left, right;
  };
  const Row rows[] = {
      {"tap on the left", {50, 50}, {50, 50}, false, 1, 0},
      {"dragged within the right", {250, 20}, {390, 90}, false, 0, 1},
      {"dragged off the button", {50, 50}, {50, 300}, false, 0, 0},
      {"slid onto the other button", {50, 50}, {250, 50}, false, 0, 0},
      {"pressed elsewhere", {50, 500}, {50, 50}, false, 0, 0},
      {"taken away by the system", {50, 50}, {50, 50}, true, 0, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    buttons->leftClicks = buttons->rightClicks = 0;
    pointer->Press(Screen(row.press.x, row.press.y)).Hold().MoveTo(Screen(row.release.x, row.release.y));
    if (row.cancelled) {
      pointer->Cancel();
    } else {
      pointer->Release();
    }
    Step(6);
    EXPECT_EQ(buttons->leftClicks, row.left);
    EXPECT_EQ(buttons->rightClicks, row.right);
  }
}

// The display reads the last pass: each control where it was drawn, with its text and depth,
// drawn pressed while the finger is down on it.
TEST_F(GuiTest, TheLastPassKeepsItsControlsForTheDisplay) {
  pointer->Press(Screen(250, 50)).Hold(3);
  Step(2);
  const std::vector<engine::GuiControl>& controls = GUI::system().controls();
  ASSERT_EQ(controls.size(), 2u);
  EXPECT_EQ(controls[0].text, "left");
  EXPECT_EQ(controls[1].position.x, 200);
  EXPECT_EQ(controls[1].depth, 3);
  EXPECT_FALSE(controls[0].pressed);
  EXPECT_TRUE(controls[1].pressed);

  buttons->SetEnabled(false);
  Step();
  EXPECT_TRUE(GUI::system().controls().empty());
}

}  // namespace
