#pragma once

#include <compare>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/physics/collider_geometry.h"
#include "engine/physics/detail/bullet_math.h"

namespace engine {
class Collider;
class Rigidbody;
}  // namespace engine

namespace engine::detail {

struct BodyState;
struct ColliderState;
struct WorldState;

// Creation order of the object, then order of registration: the order of events and queries.
struct OrderKey {
  std::uint64_t object = 0;
  std::uint64_t serial = 0;

  friend auto operator<=>(const OrderKey&, const OrderKey&) = default;
};

// The user pointer of every collision object in the Bullet world.
struct ObjectTag {
  BodyState* owner = nullptr;          // the body the object moves with; null when static
  ColliderState* collider = nullptr;   // the collider of a static or trigger object; null for a body
  bool movedByCode = false;            // a static object placed anew in this step

  // The collider behind a child index Bullet reports (-1 for single shapes).
  ColliderState* ColliderAt(int childIndex) const;
};

// Everything physics keeps for one rigidbody. The Bullet body lives as long as the component, so
// velocity, forces and settings persist while the object is inactive.
struct BodyState {
  explicit BodyState(Rigidbody& owner);
  ~BodyState();

  bool registered() const { return world != nullptr; }
  // Shape children and mass properties match the colliders; false until the world rebuilds it.
  bool settled() const { return inWorld && !dirty; }

  Rigidbody& rigidbody;
  std::unique_ptr<btCompoundShape> shape;  // the body's shape, unless it has just one collider
  std::unique_ptr<btRigidBody> body;
  btTransform centerOfMass = btTransform::getIdentity();  // in the frame of the body's transform
  btVector3 inertiaPerMass;

  WorldState* world = nullptr;  // set while registered
  OrderKey key;
  bool inWorld = false;
  bool dirty = false;
  bool followersMoved = false;
  bool kinematicInWorld = false;
  bool resting = false;  // at rest on its own, held without mass (resting.h); set by PutToRest, cleared by Wake
  std::vector<ColliderState*> solids;    // the body's shapes (compound children), in key order
  std::vector<ColliderState*> triggers;  // own objects that follow the body
  ObjectTag tag;
  Pose lastPose;  // the transform's pose as physics last saw or wrote it
  btTransform simulated;  // the Bullet pose after physics last placed or wrote the body
  glm::vec3 velocityBeforeStep{0.0f};
  glm::vec3 pendingTorqueImpulse{0.0f};
  glm::vec3 pendingAngularAcceleration{0.0f};
  std::optional<glm::vec3> movePosition;
  std::optional<glm::quat> moveRotation;
};

// Everything physics keeps for one collider.
struct ColliderState {
  explicit ColliderState(Collider& owner) : collider(owner) {}

  bool registered() const { return world != nullptr; }

  Collider& collider;
  WorldState* world = nullptr;  // set while registered
  OrderKey key;
  BodyState* body = nullptr;  // attached body, as built
  bool built = false;         // shape and placement below are what the Bullet world holds
  bool inWorld = false;
  bool trigger = false;
  int layer = 0;
  ColliderGeometry geometry;
  Pose local;  // shape pose in the body's frame; the world pose when static
  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<btCollisionObject> object;  // static colliders and a body's triggers
  ObjectTag tag;
};

BodyState& StateOf(Rigidbody& rigidbody);
ColliderState& StateOf(Collider& collider);

}  // namespace engine::detail
