#pragma once

#include <glm/glm.hpp>

namespace engine {

// The pointer as a source reports it for one frame.
struct PointerSample {
  bool down = false;
  // The system took the finger away (a call, a gesture): the touch ends without a click.
  bool cancelled = false;
  glm::vec2 position{0.0f};
};

// Where the input system reads the pointer: once per frame, at the start of the frame.
class PointerSource {
 public:
  virtual ~PointerSource() = default;
  // The pointer for the frame now starting; called once per frame by the input system.
  virtual PointerSample ReadFrame() = 0;
};

}  // namespace engine
