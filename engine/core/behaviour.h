#pragma once

#include "engine/core/component.h"
#include "engine/core/coroutine.h"
#include "engine/core/game_object.h"

namespace engine {

// A component that can be switched on and off and run coroutines.
class Behaviour : public Component {
 public:
  Behaviour() { overrides_ |= kTriggerHandlers | kCollisionHandlers; }

  bool enabled() const override { return enabled_; }
  void SetEnabled(bool enabled);

  // Runs the body up to its first suspension now. An inactive object starts nothing.
  CoroutineHandle StartCoroutine(Coroutine routine);
  void StopCoroutine(const CoroutineHandle& handle);
  void StopAllCoroutines();

 private:
  bool enabled_ = true;
};

}  // namespace engine
