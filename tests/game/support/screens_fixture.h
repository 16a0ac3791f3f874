#pragma once

#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/input/scripted_pointer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "tests/game/support/level_fixture.h"
#include "tests/game/support/scripted_ads_facade.h"

namespace game_testing {

// A level of the game scene with its screens, an ads facade the test scripts and a finger on
// the screen.
class ScreensTest : public LevelTest {
 protected:
  ScreensTest() { engine::Input::SetSource(pointer); }

  // Taps the middle of the element on the screen and lets the tap land (press, release).
  void Tap(const engine::GameObject* element) {
    ASSERT_NE(element, nullptr);
    ASSERT_TRUE(element->activeInHierarchy()) << element->name() << " is hidden";
    engine::Canvas::ForceUpdateCanvases();
    const auto* rect = static_cast<const engine::RectTransform*>(element->transform());
    pointer->Tap(rect->screenRect().center());
    Step(3);
  }
  void Tap(const engine::Component* element) { Tap(element ? element->gameObject() : nullptr); }

  static bool Shown(const engine::Component* element) { return element && element->gameObject()->activeInHierarchy(); }
  static bool Shown(const engine::GameObject* element) { return element && element->activeInHierarchy(); }
  static std::string TextOf(const engine::Text* text) { return text ? text->displayedText() : "(none)"; }

  // The rewarded requests the game made, in order.
  int Asked(const std::string& placement) const { return ads->Count("ShowRewarded " + placement); }

  AdsFacadeScope ads;
  std::shared_ptr<engine::ScriptedPointer> pointer = std::make_shared<engine::ScriptedPointer>();
};

}  // namespace game_testing
