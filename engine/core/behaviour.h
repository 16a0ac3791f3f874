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
  // Switches the behaviour; on an active object OnEnable or OnDisable runs before this
  // returns. Its coroutines keep running while it is disabled.
  void SetEnabled(bool enabled);

  // Runs the body up to its first suspension now. An inactive object starts nothing: it logs
  // an error and gives an empty handle. The coroutine stops when the object is deactivated.
  CoroutineHandle StartCoroutine(Coroutine routine);
  // Stops one coroutine (and the ones it awaits); an ended or empty handle does nothing.
  void StopCoroutine(const CoroutineHandle& handle);
  // Stops every coroutine this behaviour started.
  void StopAllCoroutines();

 private:
  bool enabled_ = true;
};

}  // namespace engine
