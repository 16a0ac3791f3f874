#pragma once

#include <deque>

#include "engine/input/pointer_source.h"

namespace engine {

// A pointer that plays a script, one step per frame: the frame after Press the finger is down,
// Hold keeps it still, MoveTo moves it, Release lifts it. After the script the pointer stays as
// it was. A step that makes no sense (pressing while down, releasing while up) throws
// std::logic_error when it is added.
class ScriptedPointer final : public PointerSource {
 public:
  // Each adds one frame (Hold adds `frames`, none for 0 and a throw for fewer); Release and
  // Cancel lift where the pointer is, Cancel as a touch the system took away.
  ScriptedPointer& Press(const glm::vec2& at);
  ScriptedPointer& MoveTo(const glm::vec2& to);
  ScriptedPointer& Hold(int frames = 1);
  ScriptedPointer& Release();
  ScriptedPointer& Cancel();
  // Press, then release on the next frame.
  ScriptedPointer& Tap(const glm::vec2& at) { return Press(at).Release(); }

  // True once every step added was read.
  bool finished() const { return steps_.empty(); }
  PointerSample ReadFrame() override;

 private:
  void Add(const PointerSample& sample);

  std::deque<PointerSample> steps_;
  PointerSample current_;
  PointerSample scripted_;  // the state after the last step added
};

}  // namespace engine
