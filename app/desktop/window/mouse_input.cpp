/*
 * Maps window points to output pixels and feeds them to the shared pointer. SetSizes sets the
 * scale and height that ToOutput and ToScreen rely on; Handle keeps the last position and the held
 * state, from which ReleaseHeld can end a press by itself.
 */
#include "app/desktop/window/mouse_input.h"

namespace desktop {

void MouseInput::SetSizes(glm::ivec2 windowPoints, glm::ivec2 outputPixels) {
  // At least one point a side, so a window of size zero does not divide by zero.
  const glm::vec2 points = glm::max(glm::vec2(windowPoints), glm::vec2(1.0f));
  scale_ = glm::vec2(outputPixels) / points;
  outputHeight_ = static_cast<float>(outputPixels.y);
}

glm::vec2 MouseInput::ToOutput(int x, int y) const {
  // At scale 2, point 10 becomes pixel 21, the middle of the two pixels it covers.
  return {(static_cast<float>(x) + 0.5f) * scale_.x, (static_cast<float>(y) + 0.5f) * scale_.y};
}

glm::vec2 MouseInput::ToScreen(int x, int y) const {
  const glm::vec2 output = ToOutput(x, y);
  // Flips the vertical axis: on an output 1920 high, 1 from the top becomes 1919 from the bottom.
  return {output.x, outputHeight_ - output.y};
}

bool MouseInput::Handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_MOUSEMOTION:
      last_ = ToScreen(event.motion.x, event.motion.y);
      pointer_->Move(last_);
      return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (event.button.button != SDL_BUTTON_LEFT) return true;
      last_ = ToScreen(event.button.x, event.button.y);
      held_ = event.type == SDL_MOUSEBUTTONDOWN;
      if (held_) {
        pointer_->Press(last_);
      } else {
        pointer_->Release(last_);
      }
      return true;
    default:
      return false;
  }
}

void MouseInput::ReleaseHeld() {
  // Without a held press the pointer must not hear a release that nothing began.
  if (!held_) return;
  held_ = false;
  pointer_->Release(last_);
}

}  // namespace desktop
