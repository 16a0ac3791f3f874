/*
 * Detects button clicks from a remembered press point and collects each pass's controls in one
 * list while the display reads another.
 */
#include "engine/ui/gui.h"

#include "engine/input/input.h"
#include "engine/screen/screen.h"

namespace engine {

glm::vec2 GuiSystem::PointerPosition() {
  const glm::vec2 pointer = Input::pointerPosition();
  // Flips y: on a screen 1080 high, pointer y 1000 becomes 80.
  return {pointer.x, static_cast<float>(Screen::height()) - pointer.y};
}

void GuiSystem::OnBeforeGui() {
  if (Input::pointerDownThisFrame()) {
    pressedAt_ = PointerPosition();
  } else if (!Input::pointerHeld() && !Input::pointerUpThisFrame()) {
    // The press point must outlive the release frame, because Button still compares it with its
    // rectangle there to recognise a click.
    pressedAt_.reset();
  }
  drawing_.clear();
}

void GuiSystem::OnAfterGui() { shown_.swap(drawing_); }

bool GuiSystem::Button(const Rect& position, const std::string& text) {
  const bool pressedHere = pressedAt_ && position.Contains(*pressedAt_);
  const std::optional<Touch> touch = Input::firstTouch();
  // A touch the system took away is no click.
  const bool released = Input::pointerUpThisFrame() && !(touch && touch->phase == TouchPhase::Cancelled);
  const bool clicked = pressedHere && released && position.Contains(PointerPosition());
  drawing_.push_back({GuiControl::Kind::Button, position, text, depth_, pressedHere && !released});
  return clicked;
}

}  // namespace engine
