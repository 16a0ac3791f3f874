#pragma once

#include <deque>

#include "engine/input/pointer_source.h"

namespace engine {

// The pointer of a desktop front end: it forwards the mouse's press, move and release events
// as they come, in screen pixels with the origin at the bottom-left (a window whose origin is
// the top-left passes height - y). Each frame applies the queued events up to and including
// the first press or release, so a click shorter than a frame still shows as a press on one
// frame and a release on the next. A press while down or a release while up is ignored.
// Main thread only, like the event loop that feeds it.
class MousePointer final : public PointerSource {
 public:
  // Queue one mouse event for the coming frames, in screen pixels.
  void Press(const glm::vec2& at);
  void Move(const glm::vec2& to);
  void Release(const glm::vec2& at);

  PointerSample ReadFrame() override;

 private:
  enum class Kind { Press, Move, Release };
  struct Event {
    Kind kind;
    glm::vec2 position;
  };

  std::deque<Event> queue_;
  PointerSample state_;
  bool queuedDown_ = false;  // the state after every queued event
};

}  // namespace engine
