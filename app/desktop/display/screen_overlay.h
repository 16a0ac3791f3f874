#pragma once

#include <glm/glm.hpp>

#include "app/desktop/display/screen_canvas.h"

namespace desktop {

// What the phone itself draws over the app (its system and vendor screens): painted over each
// frame, and asked first about every touch, in output pixels from the top-left.
class ScreenOverlay {
 public:
  virtual ~ScreenOverlay() = default;

  // Draws the overlay's screens over the finished frame, once per frame.
  virtual void Paint(ScreenCanvas& canvas) = 0;
  // A finger goes down at `at`: whether the overlay takes this touch (its release then comes
  // here too and the app never hears of it).
  virtual bool Press(glm::vec2 at) = 0;
  // The end of a touch Press took, wherever the finger is then.
  virtual void Release(glm::vec2 at) = 0;
};

}  // namespace desktop
