/*
 * Connects a collider component to the physics world: enabling adds it, disabling or destruction
 * takes it out, and registered() guards both ways out so that a collider in no world is left
 * alone. Shape queries read the transform directly and work without registration.
 */
#include "engine/physics/collider.h"

#include "engine/core/game_object.h"
#include "engine/physics/detail/registry.h"
#include "engine/physics/detail/validation.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace engine {

namespace detail {
ColliderState& StateOf(Collider& collider) { return *collider.state_; }
}  // namespace detail

Collider::Collider() : state_(std::make_unique<detail::ColliderState>(*this)) {}

Collider::~Collider() {
  // Hands over the state instead of the collider, because the derived part, with its
  // GeometryAtScale, is already destroyed when this destructor runs.
  if (state_->registered()) detail::UnregisterCollider(*state_->world, *state_);
}

void Collider::OnEnable() { PhysicsWorld::Current().Add(*this); }

void Collider::OnDisable() {
  if (state_->registered()) PhysicsWorld::Current().Remove(*this);
}

void Collider::SetIsTrigger(bool isTrigger) {
  if (isTrigger == isTrigger_) return;
  isTrigger_ = isTrigger;
  if (state_->registered()) PhysicsWorld::Current().ReportExits(*this);
}

void Collider::SetCenter(const glm::vec3& center) {
  if (!detail::CheckFinite(center, "The centre of a collider")) return;
  center_ = center;
}

Rigidbody* Collider::body() const {
  if (!state_->registered()) return nullptr;
  detail::BodyState* body = detail::FindAttachedBody(*state_->world, *this);
  return body ? &body->rigidbody : nullptr;
}

ColliderGeometry Collider::geometry() const { return GeometryAtScale(transform()->lossyScale()); }

Bounds Collider::bounds() const {
  const Transform& t = *transform();
  // Only position and rotation are passed on, since geometry() has already applied the scale.
  return geometry().BoundsAt(t.TransformPoint(center_), t.rotation());
}

}  // namespace engine
