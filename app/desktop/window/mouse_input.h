#pragma once

#include <memory>

#include <glm/glm.hpp>

#include <SDL.h>

#include "engine/input/mouse_pointer.h"

namespace desktop {

// Turns a window's mouse into the engine's touch: the left button is the finger (press, drag,
// release), moves go on as they come. Window points (origin top-left) become screen pixels
// with the origin at the bottom-left, at the centre of the pixel, scaled to the output where
// the window draws more pixels than it has points (a high-density display).
class MouseInput {
 public:
  // Feeds `pointer`, shared with the engine's input.
  explicit MouseInput(std::shared_ptr<engine::MousePointer> pointer) : pointer_(std::move(pointer)) {}

  // The window's size in points and its output's in pixels; call it before the first event and
  // at every resize (until then points are pixels on an output 0 high).
  void SetSizes(glm::ivec2 windowPoints, glm::ivec2 outputPixels);
  // Feeds a mouse move or left-button event to the pointer; other buttons are taken and
  // ignored; false for any other event (the wheel included).
  bool Handle(const SDL_Event& event);
  // Ends a press the window will not hear the end of (it lost the focus), where the mouse was.
  void ReleaseHeld();
  // Whether the left button is down as far as the pointer knows.
  bool held() const { return held_; }
  // A window point as output pixels from the top-left, at the centre of the pixel.
  glm::vec2 ToOutput(int x, int y) const;

 private:
  glm::vec2 ToScreen(int x, int y) const;

  std::shared_ptr<engine::MousePointer> pointer_;
  glm::vec2 scale_{1.0f};
  float outputHeight_ = 0;
  glm::vec2 last_{0.0f};
  bool held_ = false;
};

}  // namespace desktop
