/*
 * Keeps the scene's transforms and Bullet's world in agreement, in both directions. Settle
 * compares every collider with what was last built from it and rebuilds or moves what differs;
 * SyncPoses carries poses set by code into Bullet, and WriteBack carries the step's results back.
 * A body's `lastPose` and `simulated` hold the state both sides last agreed on, which is how a
 * move by code is told from one by the simulation.
 */
#include "engine/physics/detail/scene_sync.h"

#include <utility>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/detail/body_builder.h"
#include "engine/physics/detail/registry.h"
#include "engine/physics/detail/resting.h"
#include "engine/physics/rigidbody.h"

namespace engine::detail {

namespace {

Pose PoseOf(const Transform& transform) { return {transform.position(), transform.rotation()}; }

// Applied to a point from right to left: scale, then rotation, then translation.
glm::mat4 LocalMatrix(const Transform& t) {
  return glm::translate(glm::mat4(1.0f), t.localPosition()) * glm::mat4_cast(t.localRotation()) *
         glm::scale(glm::mat4(1.0f), t.localScale());
}

// The shape's pose in the body's frame, from local poses only, so that it stays exactly the
// same while the body moves.
Pose PoseInBody(const Collider& collider, const Transform& body) {
  glm::mat4 chain(1.0f);
  glm::quat rotation(1.0f, 0.0f, 0.0f, 0.0f);
  // The body must sit on the collider's object or one of its parents, as FindAttachedBody ensures,
  // or the walk would miss its end. On the body's own object the loop does not run.
  for (const Transform* t = collider.transform(); t != &body; t = t->parent()) {
    chain = LocalMatrix(*t) * chain;
    rotation = t->localRotation() * rotation;
  }
  // The chain stops below the body, so the body's own scale is applied here. A child at (1, 0, 0)
  // with a zero centre under a body scaled by 2 lands at (2, 0, 0).
  const glm::vec3 position = body.lossyScale() * glm::vec3(chain * glm::vec4(collider.center(), 1.0f));
  return {position, glm::normalize(rotation)};
}

Pose WorldPose(const Collider& collider) {
  const Transform& t = *collider.transform();
  return {t.TransformPoint(collider.center()), t.rotation()};
}

void TakeOut(WorldState& world, ColliderState& collider) {
  if (collider.body) {
    DetachBody(world, *collider.body);
  } else {
    RemoveOwnObject(world, collider);
  }
}

// Works in three passes, so that a body's lists are emptied and completely refilled before it is
// rebuilt. Filling them from the world's collider map gives the same order of colliders each time.
void RebuildDirtyBodies(WorldState& world) {
  bool any = false;
  for (auto& [key, body] : world.bodies) {
    if (!body->dirty) continue;
    any = true;
    body->solids.clear();
    body->triggers.clear();
  }
  if (!any) return;
  for (auto& [key, collider] : world.colliders) {
    BodyState* body = collider->body;
    if (body && body->dirty) (collider->trigger ? body->triggers : body->solids).push_back(collider);
  }
  for (auto& [key, body] : world.bodies) {
    if (body->dirty) RebuildBody(world, *body);
  }
}

}  // namespace

void Settle(WorldState& world) {
  // Reads and clears the flag at once, so one change of layers causes one rebuild.
  const bool relayer = std::exchange(world.layersChanged, false);
  for (auto& [key, state] : world.colliders) {
    ColliderState& c = *state;
    const Collider& collider = c.collider;
    BodyState* body = FindAttachedBody(world, collider);
    const ColliderGeometry geometry = collider.geometry();
    const bool trigger = collider.isTrigger();
    const int layer = collider.gameObject()->layer();
    const Pose local = body ? PoseInBody(collider, *body->rigidbody.transform()) : WorldPose(collider);

    if (relayer || !c.built || body != c.body || trigger != c.trigger || layer != c.layer || geometry != c.geometry) {
      // Must run before the new values are stored: TakeOut uses the old `body` to decide where the
      // collider has to be removed.
      TakeOut(world, c);
      // A change of body, layer or kind alone keeps the shape.
      if (!c.shape || geometry != c.geometry) c.shape = CreateShape(geometry, c);
      c.body = body;
      c.trigger = trigger;
      c.layer = layer;
      c.geometry = geometry;
      c.local = local;
      c.built = true;
      if (body) {
        // TakeOut dealt with the old body; the one being joined has to be built anew as well.
        DetachBody(world, *body);
      } else {
        AddStaticObject(world, c);
      }
      continue;
    }
    // From here on just the pose differs. A static object or a following trigger can be moved as
    // it is, while a solid is part of its body's compound, which is rebuilt.
    if (local == c.local) continue;
    c.local = local;
    if (!body) {
      MoveStaticObject(world, c);
    } else if (trigger) {
      body->followersMoved = true;
    } else {
      DetachBody(world, *body);
    }
  }
  RebuildDirtyBodies(world);
}

void SyncPoses(WorldState& world, bool physicsStep) {
  // What lay on a body placed by code or under it must follow its new place; its contacts are
  // read before the broadphase hears of the new place and drops them.
  std::vector<const btCollisionObject*> placed;
  for (auto& [key, state] : world.bodies) {
    BodyState& b = *state;
    if (!b.inWorld) continue;
    Transform& transform = *b.rigidbody.transform();
    if (physicsStep) {
      // The exchange empties the request, so it is carried out once. The new place then reaches
      // Bullet through the pose comparison below.
      if (b.movePosition) transform.SetPosition(*std::exchange(b.movePosition, std::nullopt));
      if (b.moveRotation) transform.SetRotation(*std::exchange(b.moveRotation, std::nullopt));
    }
    // Kinematic bodies are left out, since they disturb their neighbours through their speed (see
    // UpdateResting).
    if (!b.kinematicInWorld && PoseOf(transform) != b.lastPose) placed.push_back(b.body.get());
  }
  world.WakeTouching(std::move(placed));
  for (auto& [key, state] : world.bodies) {
    BodyState& b = *state;
    if (!b.inWorld) continue;
    const Pose pose = PoseOf(*b.rigidbody.transform());
    if (pose != b.lastPose) {
      // Bullet places a body by its centre of mass. For an unrotated object at x = 10 with its
      // centre 0.5 further on, Bullet gets 10.5, and WriteBack takes the 0.5 off again.
      const btTransform there = ToBullet(pose) * b.centerOfMass;
      if (b.kinematicInWorld) {
        // The step turns the way from the last pose into the kinematic body's velocity.
        b.body->setWorldTransform(there);
      } else {
        b.body->setCenterOfMassTransform(there);
        Wake(b);
      }
      world.UpdateBounds(*b.body);
      // Without this WriteBack would take the placement for a result of the step.
      b.simulated = b.body->getWorldTransform();
      b.lastPose = pose;
      b.followersMoved = true;
    }
    if (b.followersMoved) PlaceFollowers(world, b);
    // Recorded before the step solves contacts; collision events and Disturbs read it afterwards.
    if (physicsStep) b.velocityBeforeStep = ToGlm(b.body->getLinearVelocity());
  }
}

void WriteBack(WorldState& world) {
  for (auto& [key, state] : world.bodies) {
    BodyState& b = *state;
    if (!b.inWorld) continue;
    if (b.kinematicInWorld) {
      // The step has just derived this speed from the body's move, so it is known no earlier. The
      // pose is not written back, because the transform leads a kinematic body.
      b.velocityBeforeStep = ToGlm(b.body->getLinearVelocity());
      continue;
    }
    // A body that did not move keeps its transform untouched and gathers no rounding errors.
    if (b.body->getWorldTransform() == b.simulated) continue;
    Pose pose = ToPose(b.body->getWorldTransform() * b.centerOfMass.inverse());
    const Freeze frozen = b.rigidbody.constraints();
    if (frozen != Freeze::None) {
      glm::vec3 velocity = ToGlm(b.body->getLinearVelocity());
      glm::vec3 spin = ToGlm(b.body->getAngularVelocity());
      for (int axis = 0; axis < 3; ++axis) {
        // The shift relies on the flags for X, Y and Z being neighbouring bits in that order.
        if (HasAll(frozen, static_cast<Freeze>(static_cast<unsigned>(Freeze::PositionX) << axis))) {
          pose.position[axis] = b.lastPose.position[axis];
          velocity[axis] = 0;
        }
        if (HasAll(frozen, static_cast<Freeze>(static_cast<unsigned>(Freeze::RotationX) << axis))) spin[axis] = 0;
      }
      // A single frozen axis just loses its spin; the rotation itself is restored when all of it
      // is frozen.
      if (HasAll(frozen, Freeze::Rotation)) pose.rotation = b.lastPose.rotation;
      // The corrected pose goes back to Bullet too, or the next step would start from the
      // uncorrected one.
      b.body->setCenterOfMassTransform(ToBullet(pose) * b.centerOfMass);
      b.body->setLinearVelocity(ToBullet(velocity));
      b.body->setAngularVelocity(ToBullet(spin));
    }
    Transform& transform = *b.rigidbody.transform();
    transform.SetPosition(pose.position);
    transform.SetRotation(pose.rotation);
    // Read back from the transform rather than copied from `pose`, since a parent's transform can
    // round the values. A tiny difference would look to SyncPoses like a move by code and wake the
    // body.
    b.lastPose = PoseOf(transform);
    b.simulated = b.body->getWorldTransform();
    PlaceFollowers(world, b);
  }
}

// Call this after UpdateResting, which reads the flags to wake bodies that touch a moved static
// collider.
void ClearMovedFlags(WorldState& world) {
  for (auto& [key, collider] : world.colliders) collider->tag.movedByCode = false;
}

}  // namespace engine::detail
