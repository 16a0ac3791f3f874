/*
 * Queues mouse events and folds them into one held sample per frame. queuedDown_ follows the end
 * of the queue while state_ follows what ReadFrame has consumed, so the two can differ.
 */
#include "engine/input/mouse_pointer.h"

namespace engine {

void MousePointer::Press(const glm::vec2& at) {
  if (queuedDown_) return;
  queuedDown_ = true;
  queue_.push_back({Kind::Press, at});
}

void MousePointer::Move(const glm::vec2& to) { queue_.push_back({Kind::Move, to}); }

void MousePointer::Release(const glm::vec2& at) {
  if (!queuedDown_) return;
  queuedDown_ = false;
  queue_.push_back({Kind::Release, at});
}

PointerSample MousePointer::ReadFrame() {
  while (!queue_.empty()) {
    const Event event = queue_.front();
    queue_.pop_front();
    state_.position = event.position;
    // Moves collapse into the latest position: Move, Move, Press takes one frame, Press, Release
    // takes two.
    if (event.kind == Kind::Move) continue;
    state_.down = event.kind == Kind::Press;
    break;
  }
  return state_;
}

}  // namespace engine
