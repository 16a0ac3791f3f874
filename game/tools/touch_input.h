#pragma once

#include <glm/glm.hpp>

#include "engine/core/event.h"

namespace FeskTools {

enum class TouchPhase { Started = 0, Moved = 1, Ended = 2, NotActive = 3 };

// One finger as every touch handler sees it. World points are the main camera's conversion of
// the screen point at depth 0, keeping x and y.
struct TouchInput {
  glm::vec2 FirstWorldPosition{0.0f};
  glm::vec2 WorldPosition{0.0f};
  glm::vec2 FirstScreenPosition{0.0f};
  glm::vec2 ScreenPosition{0.0f};
  glm::vec2 DeltaScreenPosition{0.0f};
  glm::vec2 DeltaWorldPosition{0.0f};
  TouchPhase Phase = TouchPhase::NotActive;
};

// Handlers get their own copy of the touch.
using TouchEvent = engine::Event<TouchInput>;

}  // namespace FeskTools
