#pragma once

#include <glm/glm.hpp>

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Cancelled };

const char* ToString(TouchPhase phase);

// One finger on the screen during one frame. Positions are screen pixels, origin bottom-left.
struct Touch {
  int fingerId = 0;
  TouchPhase phase = TouchPhase::Began;
  glm::vec2 position{0.0f};
  glm::vec2 deltaPosition{0.0f};  // since the previous frame
};

}  // namespace engine
