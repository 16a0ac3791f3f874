#pragma once

#include "engine/screen/rect.h"

namespace engine {

// Which way the screen is held: it follows the screen's shape (landscape when wider than high).
enum class ScreenOrientation { Portrait, Landscape };

// The screen of the running engine, in pixels with the origin at the bottom-left. A fresh
// engine starts as a 9:16 phone (1080 x 1920); the desktop window sets its own size. The safe
// area is the part not covered by notches and rounded corners; it is the whole screen unless
// set, and is kept inside the screen when either changes.
class Screen {
 public:
  // The phone a fresh engine pretends to be.
  static constexpr int kDefaultWidth = 1080;
  static constexpr int kDefaultHeight = 1920;
  static constexpr float kDefaultDpi = 480.0f;

  // The current engine's screen (every call here throws std::logic_error when none runs);
  // safeArea gives the set area clipped to the screen.
  static int width();
  static int height();
  static float dpi();
  static Rect safeArea();
  static ScreenOrientation orientation() {
    return width() > height() ? ScreenOrientation::Landscape : ScreenOrientation::Portrait;
  }

  // Throws std::invalid_argument for a size or dpi that is not positive.
  static void SetResolution(int width, int height);
  static void SetDpi(float dpi);
  static void SetSafeArea(const Rect& area);
  // The safe area follows the whole screen again.
  static void ResetSafeArea();
};

}  // namespace engine
