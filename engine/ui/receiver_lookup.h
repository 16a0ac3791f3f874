#pragma once

#include "engine/core/game_object.h"

namespace engine {

// The first active, enabled component implementing R on the object or, failing that, on its
// nearest parent that has one (R may be an interface, not a component).
template <class R>
R* FindReceiverUpwards(const GameObject* object) {
  for (const Transform* t = object ? object->transform() : nullptr; t; t = t->parent()) {
    for (R* receiver : t->gameObject()->GetComponents<R>()) {
      const auto* component = dynamic_cast<const Component*>(receiver);
      if (component && component->isActiveAndEnabled()) return receiver;
    }
  }
  return nullptr;
}

}  // namespace engine
