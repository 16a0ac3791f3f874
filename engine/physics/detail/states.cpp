/*
 * Finds the collider behind a Bullet child index and sets up the Bullet body that a BodyState
 * owns.
 */
#include "engine/physics/detail/states.h"

namespace engine::detail {

ColliderState* ObjectTag::ColliderAt(int childIndex) const {
  if (collider) return collider;
  // A lone shape is used without the compound, so the index says nothing and is ignored.
  if (owner && owner->solids.size() == 1) return owner->solids.front();  // a body's lone shape
  if (!owner || childIndex < 0 || childIndex >= static_cast<int>(owner->solids.size())) return nullptr;
  return owner->solids[static_cast<std::size_t>(childIndex)];
}

BodyState::BodyState(Rigidbody& owner)
    : rigidbody(owner), shape(std::make_unique<btCompoundShape>(false)), inertiaPerMass(btVector3(1, 1, 1) / 6.0f) {
  btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, shape.get(), inertiaPerMass);
  body = std::make_unique<btRigidBody>(info);
  // Starting from the body's own pose keeps WriteBack from seeing a move before any happened.
  simulated = body->getWorldTransform();
}

BodyState::~BodyState() = default;

}  // namespace engine::detail
