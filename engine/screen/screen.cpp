/*
 * Keeps the size, dpi and safe area of the current engine's screen in a ScreenState system, which
 * the static Screen methods fetch through State(). The size and dpi setters check before they
 * store. The safe area is clipped when it is read, so SetResolution and SetSafeArea may come in
 * either order.
 */
#include "engine/screen/screen.h"

#include <optional>
#include <stdexcept>
#include <string>

#include "engine/core/engine.h"

namespace engine {

namespace {

// The screen's state lives with the engine, so every engine (a test's) starts from the default.
class ScreenState final : public EngineSystem {
 public:
  int width = Screen::kDefaultWidth;
  int height = Screen::kDefaultHeight;
  float dpi = Screen::kDefaultDpi;
  // Holds the area as it was given, unclipped, so a screen that shrinks and grows again gets the
  // full area back.
  std::optional<Rect> safeArea;
};

ScreenState& State() { return Engine::Current().GetSystem<ScreenState>(); }

}  // namespace

int Screen::width() { return State().width; }
int Screen::height() { return State().height; }
float Screen::dpi() { return State().dpi; }

Rect Screen::safeArea() {
  const ScreenState& s = State();
  const Rect full(0, 0, static_cast<float>(s.width), static_cast<float>(s.height));
  // On a 1080 x 1920 screen, an area at (0, 100) of size 1200 x 1900 comes out at (0, 100) with
  // size 1080 x 1820.
  return s.safeArea ? Rect::Intersection(*s.safeArea, full) : full;
}

void Screen::SetResolution(int width, int height) {
  if (width <= 0 || height <= 0) {
    throw std::invalid_argument("screen size must be positive, got " + std::to_string(width) + " x " +
                                std::to_string(height));
  }
  ScreenState& s = State();
  s.width = width;
  s.height = height;
}

void Screen::SetDpi(float dpi) {
  // NaN > 0 is false, so the negated test rejects NaN too, which dpi <= 0 would let through.
  if (!(dpi > 0)) throw std::invalid_argument("screen dpi must be positive, got " + std::to_string(dpi));
  State().dpi = dpi;
}

void Screen::SetSafeArea(const Rect& area) { State().safeArea = area; }
void Screen::ResetSafeArea() { State().safeArea.reset(); }

}  // namespace engine
