#pragma once

#include "engine/core/lifetime.h"
#include "engine/core/object.h"

namespace FeskTools {

// Records `self` as the single instance unless another live one is recorded. A later copy is
// not recorded and destroys `removal` (its own component or its whole object) at the end of
// the frame. Returns whether `self` is the instance.
template <class T>
bool ClaimInstance(engine::Ref<T>& instance, T* self, engine::Object* removal) {
  if (instance && instance.get() != self) {
    engine::Destroy(removal);
    return false;
  }
  instance = self;
  return true;
}

}  // namespace FeskTools
