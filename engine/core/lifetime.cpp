/*
 * Forwards lifetime calls to the current Engine; for DontDestroyOnLoad a component stands for its
 * game object, and null is ignored because both casts fail.
 */
#include "engine/core/lifetime.h"

namespace engine {

void Destroy(Object* target, float delaySeconds) { Engine::Current().Destroy(target, delaySeconds); }

void DestroyImmediate(Object* target) { Engine::Current().DestroyImmediate(target); }

void DontDestroyOnLoad(Object* target) {
  if (auto* go = dynamic_cast<GameObject*>(target)) {
    Engine::Current().MarkDontDestroyOnLoad(go);
  } else if (auto* c = dynamic_cast<Component*>(target)) {
    Engine::Current().MarkDontDestroyOnLoad(c->gameObject());
  }
}

}  // namespace engine
