#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/transform.h"

namespace engine {

class Engine;

// A scene object: a transform, a name, a tag, a layer, an active flag and its components in
// attachment order. Created with Create (or by a template); owned by the engine.
class GameObject final : public Object {
 public:
  // A new active object in the current engine, under `parent` (keeping a zero local pose)
  // or as a root; throws std::logic_error when no engine runs. Inside a build scope it wakes
  // when the scope ends.
  static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);
  ~GameObject() override;

  // The object's transform, which lives as long as the object.
  Transform* transform() const { return transform_; }
  // The tag ("Untagged" until set), compared exactly by CompareTag and the Find calls.
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(const std::string& tag) const { return tag_ == tag; }
  // The layer, 0 to 31; SetLayer clamps a value outside that range.
  int layer() const { return layer_; }
  void SetLayer(int layer);

  // The object's own active flag, and whether it and all its parents are active (false too
  // while its build scope is still open).
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_ && !buildPending_; }
  // Switches the object, with its children; the components whose state changed then get
  // OnEnable or OnDisable, after the whole subtree's flags are settled.
  void SetActive(bool active);
  // True from the moment a destroy is requested (or runs) until the object is gone.
  bool isDestroyQueued() const { return destroyQueued_; }
  // Position of the object in creation order; earlier objects are called first.
  std::uint64_t creationOrder() const { return creationOrder_; }

  // Adds a component; on an active object its Awake and OnEnable run before this returns. A
  // transform type replaces the object's transform, keeping its pose and hierarchy.
  template <class T, class... Args>
  T* AddComponent(Args&&... args);

  // The first (or every) component of type T on this object in attachment order; null or
  // empty when there is none. Destroyed components are not returned.
  template <class T> T* GetComponent() const;
  template <class T> std::vector<T*> GetComponents() const;
  // The same over this object and its descendants, depth first, this object first; inactive
  // objects (and what is under them) are skipped unless includeInactive.
  template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  // The first T on this object or the nearest parent that has one; inactive ones are skipped
  // unless includeInactive.
  template <class T> T* GetComponentInParent(bool includeInactive = false) const;
  // Every live component, the transform first.
  std::vector<Component*> GetAllComponents() const;
  // Whether `test` holds for one of the components, asked in attachment order without copying
  // the list: components added meanwhile are asked too, destroyed ones are not.
  template <class Test>
  bool AnyComponent(Test&& test) const {
    for (std::size_t i = 0; i < components_.size(); ++i) {
      if (Component* c = components_[i].get(); c && test(*c)) return true;
    }
    return false;
  }

  // Active objects only, the first in creation order; null when none matches. A name with
  // '/' is a path from a root object.
  static GameObject* Find(std::string_view nameOrPath);
  // The first (or every) active object with exactly this tag, in creation order.
  static GameObject* FindWithTag(const std::string& tag);
  static std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag);

 private:
  friend class Engine;
  friend class Transform;
  friend class Behaviour;
  explicit GameObject(std::string name);

  Component* Attach(std::unique_ptr<Component> component);
  void ReplaceTransform(std::unique_ptr<Transform> replacement);
  void RefreshActiveInHierarchy();
  template <class T, class Visit>
  bool VisitChildren(bool includeInactive, Visit&& visit) const;

  Transform* transform_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;  // may hold nulls until compacted
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool buildPending_ = false;
  bool destroyQueued_ = false;
  bool dontDestroyOnLoad_ = false;
  bool componentsDirty_ = false;
  std::uint64_t creationOrder_ = 0;
  std::size_t slot_ = 0;  // index in the engine's object list
};

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
  static_assert(std::is_base_of_v<Component, T>, "components derive from engine::Component");
  auto component = std::make_unique<T>(std::forward<Args>(args)...);
  T* raw = component.get();
  if constexpr (std::is_base_of_v<Transform, T>) {
    ReplaceTransform(std::move(component));
  } else {
    Attach(std::move(component));
  }
  return raw;
}

template <class T>
T* GameObject::GetComponent() const {
  for (const auto& c : components_) {
    if (auto* match = dynamic_cast<T*>(c.get())) return match;
  }
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
  std::vector<T*> result;
  for (const auto& c : components_) {
    if (auto* match = dynamic_cast<T*>(c.get())) result.push_back(match);
  }
  return result;
}

// Depth-first, the object itself first; stops when visit returns true.
template <class T, class Visit>
bool GameObject::VisitChildren(bool includeInactive, Visit&& visit) const {
  if (!includeInactive && !activeInHierarchy()) return false;
  for (const auto& c : components_) {
    if (auto* match = dynamic_cast<T*>(c.get())) {
      if (visit(match)) return true;
    }
  }
  for (Transform* child : transform_->children()) {
    if (child->gameObject()->VisitChildren<T>(includeInactive, visit)) return true;
  }
  return false;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  T* found = nullptr;
  VisitChildren<T>(includeInactive, [&](T* match) {
    found = match;
    return true;
  });
  return found;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> result;
  VisitChildren<T>(includeInactive, [&](T* match) {
    result.push_back(match);
    return false;
  });
  return result;
}

template <class T>
T* GameObject::GetComponentInParent(bool includeInactive) const {
  for (const Transform* t = transform_; t; t = t->parent()) {
    const GameObject* go = t->gameObject();
    if (!includeInactive && !go->activeInHierarchy()) continue;
    if (auto* match = go->GetComponent<T>()) return match;
  }
  return nullptr;
}

template <class T> T* Component::GetComponent() const { return gameObject_->GetComponent<T>(); }
template <class T> std::vector<T*> Component::GetComponents() const { return gameObject_->GetComponents<T>(); }
template <class T> T* Component::GetComponentInChildren(bool includeInactive) const {
  return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T> std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
  return gameObject_->GetComponentsInChildren<T>(includeInactive);
}
template <class T> T* Component::GetComponentInParent(bool includeInactive) const {
  return gameObject_->GetComponentInParent<T>(includeInactive);
}

}  // namespace engine
