/*
 * Forwards name, tag and transform to the owning game object; gameObject_ is dereferenced
 * unchecked, so these calls need a component that is already attached to one.
 */
#include "engine/core/component.h"

#include "engine/core/game_object.h"

namespace engine {

Transform* Component::transform() const { return gameObject_->transform(); }
const std::string& Component::name() const { return gameObject_->name(); }
void Component::SetName(std::string name) { gameObject_->SetName(std::move(name)); }
const std::string& Component::tag() const { return gameObject_->tag(); }
bool Component::CompareTag(const std::string& tag) const { return gameObject_->CompareTag(tag); }

bool Component::isActiveAndEnabled() const {
  return IsAlive() && gameObject_->activeInHierarchy() && enabled();
}

}  // namespace engine
