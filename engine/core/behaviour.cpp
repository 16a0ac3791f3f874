/*
 * Switches a behaviour on and off, and forwards its coroutine calls to the current engine's
 * scheduler with this behaviour as their owner.
 */
#include "engine/core/behaviour.h"

#include "engine/core/debug.h"
#include "engine/core/detail/coroutine_scheduler.h"
#include "engine/core/engine.h"

namespace engine {

void Behaviour::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // On an inactive object only the flag changes, and no hook is run from here.
  if (!gameObject()->activeInHierarchy() || !IsAlive()) return;
  Engine& engine = Engine::Current();
  if (enabled) {
    engine.WakeComponent(*this);
  } else {
    engine.SleepComponent(*this);
  }
}

CoroutineHandle Behaviour::StartCoroutine(Coroutine routine) {
  if (!IsAlive() || !gameObject()->activeInHierarchy()) {
    Debug::LogError("Coroutine couldn't be started because the game object '" + name() + "' is inactive");
    return {};
  }
  // StopAllCoroutines and the scheduler's step find the routine through this owner.
  return Engine::Current().coroutines().Start(std::move(routine), this);
}

void Behaviour::StopCoroutine(const CoroutineHandle& handle) { Engine::Current().coroutines().Stop(handle); }

void Behaviour::StopAllCoroutines() { Engine::Current().coroutines().StopAllOwnedBy(this); }

}  // namespace engine
