#pragma once

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "engine/input/input.h"
#include "engine/input/scripted_pointer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "tests/support/engine_fixture.h"

namespace ui_testing {

inline void ExpectRectNear(const engine::Rect& got, const engine::Rect& want, float eps = 1e-3f) {
  EXPECT_NEAR(got.x, want.x, eps);
  EXPECT_NEAR(got.y, want.y, eps);
  EXPECT_NEAR(got.width, want.width, eps);
  EXPECT_NEAR(got.height, want.height, eps);
}

// An engine with an overlay canvas on the default 1080 x 1920 screen and a scripted pointer.
class UiTest : public testing_support::EngineTest {
 public:  // the helpers are used by tables of cases too
  UiTest() {
    engine::Input::SetSource(pointer);
    canvas = MakeCanvas("canvas");
  }

  engine::Canvas* MakeCanvas(const std::string& name) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->AddComponent<engine::RectTransform>();
    return go->AddComponent<engine::Canvas>();
  }

  // An element of `size` centred on `position` (its anchors and pivot in the parent's centre).
  engine::RectTransform* MakeRect(engine::Transform* parent, const std::string& name, glm::vec2 position,
                                  glm::vec2 size) {
    engine::GameObject* go = engine::GameObject::Create(name, parent);
    auto* rt = go->AddComponent<engine::RectTransform>();
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(position);
    return rt;
  }

  engine::Image* MakeImage(engine::Transform* parent, const std::string& name, glm::vec2 position,
                           glm::vec2 size) {
    return MakeRect(parent, name, position, size)->gameObject()->AddComponent<engine::Image>();
  }

  engine::Transform* root() { return canvas->transform(); }

  // Presses at a screen point, releases at another, and runs the frames it takes.
  void Tap(glm::vec2 at) { Drag(at, at); }
  void Drag(glm::vec2 from, glm::vec2 to) {
    pointer->Press(from).MoveTo(to).Release();
    Step(3);
  }

  std::shared_ptr<engine::ScriptedPointer> pointer = std::make_shared<engine::ScriptedPointer>();
  engine::Canvas* canvas = nullptr;
};

}  // namespace ui_testing
