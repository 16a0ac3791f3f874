/*
 * Queues samples ahead of time and hands out one per read. The builder calls are checked against
 * scripted_, the state at the end of the script, while ReadFrame advances current_, so steps can
 * still be appended during playback.
 */
#include "engine/input/scripted_pointer.h"

#include <stdexcept>

namespace engine {

void ScriptedPointer::Add(const PointerSample& sample) {
  steps_.push_back(sample);
  scripted_ = sample;
  // Cancellation belongs to a single step; without this a Hold after Cancel would copy the flag
  // into each of its frames.
  scripted_.cancelled = false;
}

ScriptedPointer& ScriptedPointer::Press(const glm::vec2& at) {
  if (scripted_.down) throw std::logic_error("scripted pointer: Press while the pointer is already down");
  Add({true, false, at});
  return *this;
}

ScriptedPointer& ScriptedPointer::MoveTo(const glm::vec2& to) {
  Add({scripted_.down, false, to});
  return *this;
}

ScriptedPointer& ScriptedPointer::Hold(int frames) {
  if (frames < 0) throw std::logic_error("scripted pointer: Hold needs a frame count of zero or more");
  for (int i = 0; i < frames; ++i) Add(scripted_);
  return *this;
}

ScriptedPointer& ScriptedPointer::Release() {
  if (!scripted_.down) throw std::logic_error("scripted pointer: Release while the pointer is up");
  Add({false, false, scripted_.position});
  return *this;
}

ScriptedPointer& ScriptedPointer::Cancel() {
  if (!scripted_.down) throw std::logic_error("scripted pointer: Cancel while the pointer is up");
  Add({false, true, scripted_.position});
  return *this;
}

PointerSample ScriptedPointer::ReadFrame() {
  if (!steps_.empty()) {
    current_ = steps_.front();
    steps_.pop_front();
    return current_;
  }
  // The last step may be a Cancel, which must not be reported again on the idle frames after it.
  current_.cancelled = false;
  return current_;
}

}  // namespace engine
