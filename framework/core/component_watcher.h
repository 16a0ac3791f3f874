#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/event.h"

namespace Tessarin::Engine {

// Reports its own enabling, disabling and destruction, for plain classes that need to know
// when a scene object goes away. Added to the object that is watched.
class ComponentWatcher final : public engine::Behaviour {
 public:
  // Raised from OnEnable, OnDisable and OnDestroy of the watcher (so of its object).
  engine::Event<ComponentWatcher&>& Enabled() { return enabled_; }
  engine::Event<ComponentWatcher&>& Disabled() { return disabled_; }
  engine::Event<ComponentWatcher&>& Destroyed() { return destroyed_; }

  void OnEnable() override { enabled_.Invoke(*this); }
  void OnDisable() override { disabled_.Invoke(*this); }
  void OnDestroy() override { destroyed_.Invoke(*this); }

 private:
  engine::Event<ComponentWatcher&> enabled_;
  engine::Event<ComponentWatcher&> disabled_;
  engine::Event<ComponentWatcher&> destroyed_;
};

}  // namespace Tessarin::Engine
