#pragma once

#include "app/desktop/display/screen_canvas.h"

namespace desktop {

// Draws the controls of the engine's last GUI pass over everything else, higher depths first
// (lower ones lie on top): each button a dark grey box with a light rim and its label in white,
// lighter while pressed.
class GuiPainter {
 public:
  // Draws nothing when the engine has no GUI system or its last pass drew no control.
  void Paint(ScreenCanvas& canvas) const;
};

}  // namespace desktop
