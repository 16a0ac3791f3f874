/*
 * Creates scene objects, tracks their activity and components, and searches the current engine for
 * them. A new object gets its transform in the constructor and then passes into the engine's
 * ownership. Changes of activity and newly attached components are reported to the engine only
 * after the object's own state is updated. The searches skip inactive objects.
 */
#include "engine/core/game_object.h"

#include "engine/core/engine.h"

namespace engine {

GameObject::GameObject(std::string name) {
  SetName(std::move(name));
  auto transform = std::make_unique<Transform>();
  transform->gameObject_ = this;
  transform_ = transform.get();
  components_.push_back(std::move(transform));
}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, Transform* parent) {
  GameObject* go = Engine::Current().AddObject(std::unique_ptr<GameObject>(new GameObject(std::move(name))));
  go->transform_->awoken_ = true;
  if (parent) go->transform_->SetParent(parent, false);
  return go;
}

// Clamps to 0..31, so -1 becomes 0 and 40 becomes 31.
void GameObject::SetLayer(int layer) { layer_ = layer < 0 ? 0 : (layer > 31 ? 31 : layer); }

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  RefreshActiveInHierarchy();
}

void GameObject::RefreshActiveInHierarchy() {
  // First settle the flags of the whole subtree, then call the components, so that every
  // OnEnable and OnDisable sees the final state.
  std::vector<GameObject*> changed;
  auto settle = [&changed](auto& self, GameObject* go) -> void {
    const Transform* parent = go->transform_->parent();
    const bool now = go->activeSelf_ && (!parent || parent->gameObject()->activeInHierarchy_);
    // Descendants depend on this flag alone from above, so if it stays the same the subtree below
    // needs no visit. A child switched off itself ends the walk here.
    if (now == go->activeInHierarchy_) return;
    go->activeInHierarchy_ = now;
    changed.push_back(go);
    for (Transform* child : go->transform_->children()) self(self, child->gameObject());
  };
  settle(settle, this);
  if (changed.empty()) return;
  Engine& engine = Engine::Current();
  // A child can only follow its parent's change, so all collected objects flipped in the same
  // direction.
  const bool active = changed.front()->activeInHierarchy_;
  for (GameObject* go : changed) {
    // An earlier callback may have destroyed this object or flipped it back.
    if (go->IsAlive() && go->activeInHierarchy_ == active) engine.OnActiveInHierarchyChanged(*go, active);
  }
}

Component* GameObject::Attach(std::unique_ptr<Component> component) {
  component->gameObject_ = this;
  Component* raw = component.get();
  components_.push_back(std::move(component));
  // Comes last because Awake and OnEnable may run inside, and they need the owner set and the
  // component findable.
  Engine::Current().OnComponentAttached(*raw);
  return raw;
}

void GameObject::ReplaceTransform(std::unique_ptr<Transform> replacement) {
  replacement->gameObject_ = this;
  replacement->awoken_ = true;
  // Must run while transform_ still points to the old transform, the source of the copy.
  replacement->CopyHierarchyFrom(*transform_);
  transform_ = replacement.get();
  // The old transform may still be on the caller's stack; free it with the frame's garbage.
  Engine::Current().graveyard_.push_back(std::move(components_.front()));
  // The transform keeps the front slot, which the next replacement relies on.
  components_.front() = std::move(replacement);
  transform_->Touch();
}

std::vector<Component*> GameObject::GetAllComponents() const {
  std::vector<Component*> all;
  for (const auto& c : components_) {
    if (c) all.push_back(c.get());
  }
  return all;
}

GameObject* GameObject::Find(std::string_view nameOrPath) {
  Engine& engine = Engine::Current();
  const auto slash = nameOrPath.find('/');
  if (slash != std::string_view::npos) {
    const std::string_view rootName = nameOrPath.substr(0, slash);
    for (Transform* root : engine.rootTransforms()) {
      if (root->name() != rootName || !root->gameObject()->activeInHierarchy()) continue;
      // For "A/B/C" the root is "A" and "B/C" is looked up below it. If that fails, the next root
      // of the same name is tried.
      Transform* found = root->Find(nameOrPath.substr(slash + 1));
      if (found && found->gameObject()->activeInHierarchy()) return found->gameObject();
    }
    return nullptr;
  }
  GameObject* found = nullptr;
  engine.ForEachObject([&](GameObject* go) {
    // The visit can't stop early, so this check keeps the first match in creation order.
    if (!found && go->activeInHierarchy() && go->name() == nameOrPath) found = go;
  });
  return found;
}

GameObject* GameObject::FindWithTag(const std::string& tag) {
  GameObject* found = nullptr;
  Engine::Current().ForEachObject([&](GameObject* go) {
    if (!found && go->activeInHierarchy() && go->tag_ == tag) found = go;
  });
  return found;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(const std::string& tag) {
  std::vector<GameObject*> found;
  Engine::Current().ForEachObject([&](GameObject* go) {
    if (go->activeInHierarchy() && go->tag_ == tag) found.push_back(go);
  });
  return found;
}

}  // namespace engine
