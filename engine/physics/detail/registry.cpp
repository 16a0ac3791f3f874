/*
 * Adds bodies and colliders to the world's lookup tables and takes them out again. Registering
 * only records the state and marks it as not yet built, which leaves shapes and placement to the
 * next Settle. Unregistering detaches from Bullet first, while the links between body and
 * colliders still exist, and clears them afterwards.
 */
#include "engine/physics/detail/registry.h"

#include <utility>

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/detail/body_builder.h"
#include "engine/physics/rigidbody.h"

namespace engine::detail {

bool RegisterBody(WorldState& world, BodyState& body) {
  const GameObject* object = body.rigidbody.gameObject();
  // Bodies are also looked up by object, which leaves room for just one per object.
  if (world.bodiesByObject.count(object)) return false;
  body.world = &world;
  body.key = world.NextKey(*object);
  body.inWorld = false;
  body.dirty = true;
  world.bodies[body.key] = &body;
  world.bodiesByObject[object] = &body;
  return true;
}

void UnregisterBody(WorldState& world, BodyState& body) {
  if (body.world != &world) return;
  DetachBody(world, body);
  for (auto& [key, collider] : world.colliders) {
    if (collider->body != &body) continue;
    collider->body = nullptr;
    // With no other body above it, the collider's body would already match the null that Settle
    // finds. Clearing built is what makes Settle place it again.
    collider->built = false;
  }
  world.bodies.erase(body.key);
  world.bodiesByObject.erase(body.rigidbody.gameObject());
  body.world = nullptr;
  body.dirty = false;
  body.solids.clear();
  body.triggers.clear();
  btRigidBody& b = *body.body;
  b.setLinearVelocity(btVector3(0, 0, 0));
  b.setAngularVelocity(btVector3(0, 0, 0));
  b.clearForces();
  body.pendingTorqueImpulse = glm::vec3(0.0f);
  body.pendingAngularAcceleration = glm::vec3(0.0f);
  // A move asked for before the body left still happens.
  Transform& transform = *body.rigidbody.transform();
  if (body.movePosition) transform.SetPosition(*std::exchange(body.movePosition, std::nullopt));
  if (body.moveRotation) transform.SetRotation(*std::exchange(body.moveRotation, std::nullopt));
}

void RegisterCollider(WorldState& world, ColliderState& collider) {
  collider.world = &world;
  collider.key = world.NextKey(*collider.collider.gameObject());
  collider.body = nullptr;
  collider.built = false;
  collider.inWorld = false;
  world.colliders[collider.key] = &collider;
}

std::vector<PairEvent> UnregisterCollider(WorldState& world, ColliderState& collider) {
  if (collider.world != &world) return {};
  // The exits hold plain pointers to the collider's state, so they have to be delivered before
  // that state is destroyed.
  std::vector<PairEvent> exits = world.contacts.Forget(collider);
  if (collider.body) {
    DetachBody(world, *collider.body);
  } else {
    RemoveOwnObject(world, collider);
  }
  world.colliders.erase(collider.key);
  collider.world = nullptr;
  collider.built = false;
  return exits;
}

BodyState* FindAttachedBody(const WorldState& world, const Collider& collider) {
  // The walk starts at the collider's own object, so a body there wins over one on a parent.
  for (const Transform* t = collider.transform(); t; t = t->parent()) {
    const auto it = world.bodiesByObject.find(t->gameObject());
    if (it != world.bodiesByObject.end()) return it->second;
  }
  return nullptr;
}

}  // namespace engine::detail
