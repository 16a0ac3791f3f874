/*
 * Turns one pointer sample per frame into held, pressed and released flags and a touch phase by
 * comparing it with the previous frame's state.
 */
#include "engine/input/input.h"

namespace engine {

void InputSystem::OnFrameStart() {
  // Without a source the pointer reads as up at its last position, so a touch in progress ends.
  PointerSample sample{false, false, position_};
  if (source_) sample = source_->ReadFrame();

  const bool wasDown = down_;
  const glm::vec2 previous = position_;
  down_ = sample.down;
  position_ = sample.position;
  downThisFrame_ = !wasDown && down_;
  upThisFrame_ = wasDown && !down_;

  // On the release frame wasDown is still true, so the touch outlives the release by that one
  // frame.
  if (!wasDown && !down_) {
    touch_.reset();
    return;
  }
  Touch touch;
  touch.position = position_;
  if (downThisFrame_) {
    touch.phase = TouchPhase::Began;
  } else {
    touch.deltaPosition = position_ - previous;
    if (upThisFrame_) {
      touch.phase = sample.cancelled ? TouchPhase::Cancelled : TouchPhase::Ended;
    } else {
      touch.phase = touch.deltaPosition == glm::vec2(0.0f) ? TouchPhase::Stationary : TouchPhase::Moved;
    }
  }
  touch_ = touch;
}

}  // namespace engine
