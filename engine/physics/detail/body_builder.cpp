/*
 * Turns collider geometry into Bullet shapes and keeps Bullet's objects in step with the engine's
 * body and collider state. A rebuild first detaches the body and its triggers from the world, then
 * makes one shape from the solids, sets mass, flags and pose, and adds everything again. A body's
 * triggers are separate collision objects that follow its pose, while a collider without a body
 * gets a static object of its own. The inWorld flags record what Bullet currently holds, and
 * moving and removing rely on them.
 */
#include "engine/physics/detail/body_builder.h"

#include <algorithm>
#include <vector>

#include "engine/core/transform.h"
#include "engine/physics/detail/settings.h"
#include "engine/physics/rigidbody.h"

namespace engine::detail {

namespace {

using settings::kFriction;
constexpr float kMinimumExtent = 1e-4f;

// Keeps flat shapes from reaching Bullet with no thickness: a half extent of 0 becomes 0.0001.
float Safe(float extent) { return std::max(extent, kMinimumExtent); }

std::unique_ptr<btCollisionShape> CreateCapsule(Axis axis, float radius, float cylinder) {
  switch (axis) {
    case Axis::X:
      return std::make_unique<btCapsuleShapeX>(radius, cylinder);
    case Axis::Y:
      return std::make_unique<btCapsuleShape>(radius, cylinder);
    case Axis::Z:
      return std::make_unique<btCapsuleShapeZ>(radius, cylinder);
  }
  return nullptr;
}

// The swept sphere that keeps a thin, fast body from passing through others in one step.
void SetContinuousCollision(btRigidBody& body, bool hasShape) {
  // A threshold of 0 turns Bullet's continuous detection off; without a solid there is nothing to
  // sweep.
  if (!hasShape) {
    body.setCcdMotionThreshold(0);
    return;
  }
  const btCollisionShape& shape = *body.getCollisionShape();
  btVector3 min, max;
  shape.getAabb(btTransform::getIdentity(), min, max);
  const btVector3 half = (max - min) * 0.5f;
  // The thinnest axis decides: for a 2 x 0.2 x 2 box the half extents are 1, 0.1 and 1, so a step
  // longer than about 0.1 is swept.
  const float smallest = std::min({half.x(), half.y(), half.z()});
  body.setCcdMotionThreshold(smallest);
  body.setCcdSweptSphereRadius(smallest * settings::kSweptRadius);
}

}  // namespace

std::unique_ptr<btCollisionShape> CreateShape(const ColliderGeometry& geometry, ColliderState& owner) {
  std::unique_ptr<btCollisionShape> shape;
  switch (geometry.kind) {
    case ColliderGeometry::Kind::Box: {
      const btVector3 half(Safe(geometry.halfExtents.x), Safe(geometry.halfExtents.y), Safe(geometry.halfExtents.z));
      auto box = std::make_unique<btBoxShape>(half);
      box->setMargin(settings::BoxMargin(half.x(), half.y(), half.z()));
      shape = std::move(box);
      break;
    }
    case ColliderGeometry::Kind::Sphere:
      shape = std::make_unique<btSphereShape>(Safe(geometry.radius));
      break;
    case ColliderGeometry::Kind::Capsule: {
      const float radius = Safe(geometry.radius);
      // Bullet wants the length between the cap centres: height 2 with radius 0.5 gives 1. The
      // clamp matters when Safe raised the radius, as height 0 would otherwise give -0.0002.
      shape = CreateCapsule(geometry.axis, radius, std::max(0.0f, geometry.height - 2.0f * radius));
      break;
    }
  }
  // ChildShapesMeet reads this pointer to find the collider, so the owner must outlive the shape.
  shape->setUserPointer(&owner);
  return shape;
}

void ApplyMassProperties(BodyState& body) {
  const Rigidbody& rb = body.rigidbody;
  // With mass 0 Bullet treats the body as immovable, which holds a resting body in place just like
  // a kinematic one.
  if (rb.isKinematic() || body.resting) {
    body.body->setMassProps(0, btVector3(0, 0, 0));
  } else {
    // The stored inertia is for a mass of 1, so mass 4 with an inertia scale of 0.5 doubles it.
    body.body->setMassProps(rb.mass(), body.inertiaPerMass * (rb.mass() * rb.inertiaScale()));
  }
  body.body->updateInertiaTensor();
}

// The body is marked dirty even when it is already out of the world, so a repeated call only
// leaves it waiting for a rebuild.
void DetachBody(WorldState& world, BodyState& body) {
  body.dirty = true;
  body.resting = false;
  if (!body.inWorld) return;
  // Removing an object drops its contact pairs, so whatever touches the body is woken first.
  world.WakeTouching(*body.body);
  for (ColliderState* trigger : body.triggers) {
    if (trigger->inWorld) world.RemoveObject(*trigger->object);
    trigger->inWorld = false;
  }
  for (ColliderState* solid : body.solids) solid->inWorld = false;
  world.RemoveObject(*body.body);
  // The old compound points at shapes their colliders may replace before the rebuild.
  auto empty = std::make_unique<btCompoundShape>(false);
  body.body->setCollisionShape(empty.get());
  // The body already points at the empty shape when this assignment frees the old compound; the
  // other order would leave it with a deleted shape.
  body.shape = std::move(empty);
  body.inWorld = false;
}

void RebuildBody(WorldState& world, BodyState& body) {
  DetachBody(world, body);
  Rigidbody& rb = body.rigidbody;
  // More than eight solids get Bullet's bounding tree over the children; fewer are tested one by
  // one.
  auto compound = std::make_unique<btCompoundShape>(body.solids.size() > 8);
  btCollisionShape* shape = compound.get();

  if (body.solids.empty()) {
    body.centerOfMass = btTransform::getIdentity();
    body.inertiaPerMass = btVector3(1, 1, 1) / 6.0f;  // a unit cube's
  } else if (body.solids.size() == 1) {
    // One shape is its own centre of mass and principal frame, and needs no compound.
    ColliderState& solid = *body.solids.front();
    // The body borrows the collider's own shape here and body.shape keeps an empty compound, so
    // the collider's shape must live until DetachBody swaps it out.
    shape = solid.shape.get();
    body.centerOfMass = ToBullet(solid.local);
    shape->calculateLocalInertia(1, body.inertiaPerMass);
    solid.inWorld = true;
  } else {
    // Mass follows volume; the body's frame for Bullet is its centre of mass on principal axes.
    btCompoundShape placed(false);
    std::vector<btScalar> masses;
    float total = 0;
    for (ColliderState* solid : body.solids) {
      placed.addChildShape(ToBullet(solid->local), solid->shape.get());
      masses.push_back(solid->geometry.volume());
      total += masses.back();
    }
    // The masses sum to 1 so that the result is inertia per unit of mass: volumes 3 and 1 give
    // 0.75 and 0.25. When all volumes are 0, the solids share equally.
    for (btScalar& m : masses) m = total > 0 ? m / total : 1.0f / static_cast<float>(masses.size());
    btTransform principal;
    btVector3 inertia;
    placed.calculatePrincipalAxisTransform(masses.data(), principal, inertia);
    body.centerOfMass = principal;
    body.inertiaPerMass = inertia;
    // Moves the children into the new frame: with the centre of mass at x = 2 and no turn, a child
    // at x = 3 lands at x = 1, and centerOfMass adds the 2 back when the body is placed.
    const btTransform toPrincipal = principal.inverse();
    for (ColliderState* solid : body.solids) {
      compound->addChildShape(toPrincipal * ToBullet(solid->local), solid->shape.get());
      solid->inWorld = true;
    }
  }
  body.body->setCollisionShape(shape);
  body.shape = std::move(compound);

  // IsDynamic reads this copy, so the collision rules go by what Bullet was built with, not by a
  // setting changed since.
  body.kinematicInWorld = rb.isKinematic();
  int flags = body.body->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
  if (body.kinematicInWorld) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  body.body->setCollisionFlags(flags);
  body.inWorld = true;
  ApplyMassProperties(body);

  body.lastPose = {rb.transform()->position(), rb.transform()->rotation()};
  body.body->setCenterOfMassTransform(ToBullet(body.lastPose) * body.centerOfMass);
  SetContinuousCollision(*body.body, !body.solids.empty());
  body.body->setFriction(kFriction);
  body.body->setSleepingThresholds(settings::kSleepLinearSpeed, settings::kSleepAngularSpeed);
  // The tag names no single collider, which makes the collision rules go through the body's
  // solids.
  body.tag = {&body, nullptr, false};
  body.body->setUserPointer(&body.tag);

  world.AddObject(*body.body);
  // Adding sets the world's gravity; a body that ignores gravity keeps none.
  const int gravityFlags = body.body->getFlags() & ~BT_DISABLE_WORLD_GRAVITY;
  body.body->setFlags(rb.useGravity() ? gravityFlags : gravityFlags | BT_DISABLE_WORLD_GRAVITY);
  body.body->setGravity(ToBullet(world.GravityFor(rb)));
  if (body.kinematicInWorld) {
    body.body->forceActivationState(DISABLE_DEACTIVATION);
  } else {
    // Bullet ignores ordinary state changes while deactivation is disabled, so a body that was
    // kinematic has to be forced out of that state before activate can work.
    if (body.body->getActivationState() == DISABLE_DEACTIVATION) body.body->forceActivationState(ACTIVE_TAG);
    body.body->activate(true);
    if (body.pendingTorqueImpulse != glm::vec3(0.0f)) {
      body.body->applyTorqueImpulse(ToBullet(body.pendingTorqueImpulse));
    }
  }
  // Cleared on both paths, so a kinematic body drops its queued impulse instead of applying it
  // after a later rebuild.
  body.pendingTorqueImpulse = glm::vec3(0.0f);

  for (ColliderState* trigger : body.triggers) {
    auto& object = trigger->object;
    if (!object) object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(trigger->shape.get());
    object->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    trigger->tag = {&body, trigger, false};
    object->setUserPointer(&trigger->tag);
    // A trigger's local pose is relative to the transform, not to the centre of mass, so
    // centerOfMass stays out of this product.
    object->setWorldTransform(ToBullet(body.lastPose) * ToBullet(trigger->local));
    world.AddObject(*object);
    trigger->inWorld = true;
  }
  body.simulated = body.body->getWorldTransform();
  body.dirty = false;
  body.followersMoved = false;
}

void AddStaticObject(WorldState& world, ColliderState& collider) {
  auto& object = collider.object;
  if (!object) object = std::make_unique<btCollisionObject>();
  object->setCollisionShape(collider.shape.get());
  int flags = btCollisionObject::CF_STATIC_OBJECT;
  if (collider.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  object->setCollisionFlags(flags);
  object->setFriction(kFriction);
  // The last value marks the object as moved by code, so IsAwake lets a new static collider meet
  // even sleeping bodies.
  collider.tag = {nullptr, &collider, true};
  object->setUserPointer(&collider.tag);
  object->setWorldTransform(ToBullet(collider.local));
  world.AddObject(*object);
  collider.inWorld = true;
}

void MoveStaticObject(WorldState& world, ColliderState& collider) {
  if (!collider.inWorld) return;
  world.WakeTouching(*collider.object);
  // For a collider without a body, local is used directly as the world pose.
  collider.object->setWorldTransform(ToBullet(collider.local));
  world.UpdateBounds(*collider.object);
  collider.tag.movedByCode = true;
}

// The Bullet object itself is kept, and AddStaticObject or RebuildBody uses it again.
void RemoveOwnObject(WorldState& world, ColliderState& collider) {
  if (collider.object && collider.inWorld) {
    world.WakeTouching(*collider.object);
    world.RemoveObject(*collider.object);
  }
  collider.inWorld = false;
}

void PlaceFollowers(WorldState& world, BodyState& body) {
  // Reads lastPose rather than the transform, so the caller must have updated it first.
  const btTransform pose = ToBullet(body.lastPose);
  for (ColliderState* trigger : body.triggers) {
    if (!trigger->inWorld) continue;
    trigger->object->setWorldTransform(pose * ToBullet(trigger->local));
    world.UpdateBounds(*trigger->object);
  }
  body.followersMoved = false;
}

}  // namespace engine::detail
