#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "game/tools/touch_input.h"

namespace FeskTools {

// The single-touch dispatcher every touch-driven part of the game subscribes to. Each frame
// while active it reads the first touch and raises the event of its phase. One per scene: a
// later one removes itself.
class TouchManager : public engine::Behaviour {
 public:
  static inline engine::Ref<TouchManager> Instance;

  // False suspends reading and dispatch; the touch keeps the values of the last active frame.
  bool isActive = true;
  TouchEvent onTouchBegan;
  TouchEvent onTouchMoved;
  TouchEvent onTouchEnded;
  // Raised after onTouchBegan.
  engine::Event<> OnTouch;

  // The touch of this frame (its phase None when there is none).
  const TouchInput& touch() const { return _touch; }

  void Awake() override;
  void Update() override;

 private:
  void ReadTouch();

  TouchInput _touch;
};

}  // namespace FeskTools
