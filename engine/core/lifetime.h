#pragma once

#include <vector>

#include "engine/core/engine.h"

namespace engine {

// Destroys a game object (with its children) or a component at the end of the frame, or
// after `delaySeconds` of scaled time. OnDisable and OnDestroy run then.
void Destroy(Object* target, float delaySeconds = 0);
// Destroys at once, for the few places that cannot wait for the end of the frame. Null and
// destroyed targets are ignored by both; a Transform logs an error and stays.
void DestroyImmediate(Object* target);
// Keeps the object's root (and everything under it) across scene loads; a component stands
// for its game object, and null is ignored.
void DontDestroyOnLoad(Object* target);

// The first (or every) component of type T on a live object, in creation order; inactive
// objects are skipped unless includeInactive. Null or empty when none is found.
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
  T* found = nullptr;
  Engine::Current().ForEachObject([&](GameObject* go) {
    if (found || (!includeInactive && !go->activeInHierarchy())) return;
    found = go->GetComponent<T>();
  });
  return found;
}

template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
  std::vector<T*> found;
  Engine::Current().ForEachObject([&](GameObject* go) {
    if (!includeInactive && !go->activeInHierarchy()) return;
    for (T* c : go->GetComponents<T>()) found.push_back(c);
  });
  return found;
}

}  // namespace engine
