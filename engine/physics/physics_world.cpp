/*
 * Runs the fixed physics step and answers queries, handing the work to detail functions that share
 * one WorldState. A step settles the structure, takes poses in, lets Bullet simulate, writes poses
 * out and delivers contact events last. Queries go through Prepare, which does the first two parts
 * without stepping, so they see transforms as they are now. Bad arguments are logged and refused
 * before any of that work starts.
 */
#include "engine/physics/physics_world.h"

#include <cmath>
#include <string>

#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/physics/detail/contact_gathering.h"
#include "engine/physics/detail/event_delivery.h"
#include "engine/physics/detail/queries.h"
#include "engine/physics/detail/registry.h"
#include "engine/physics/detail/resting.h"
#include "engine/physics/detail/scene_sync.h"
#include "engine/physics/detail/validation.h"
#include "engine/physics/rigidbody.h"

namespace engine {

namespace {

bool CheckLayers(int layer1, int layer2) {
  if (detail::LayerMatrix::IsLayer(layer1) && detail::LayerMatrix::IsLayer(layer2)) return true;
  Debug::LogError("Layers must be between 0 and 31 (got " + std::to_string(layer1) + " and " + std::to_string(layer2) +
                  ")");
  return false;
}

bool CheckRay(const Ray& ray, float maxDistance) {
  // Infinity is a valid distance, so only NaN is refused here, while the origin and direction must
  // be finite.
  if (std::isnan(maxDistance) || !detail::IsFinite(ray.origin) || !detail::IsFinite(ray.direction) ||
      glm::length(ray.direction) == 0.0f) {
    Debug::LogError("A ray cast needs a finite origin, a direction and a distance");
    return false;
  }
  // A distance of zero or less is no error: the query quietly finds nothing.
  return maxDistance > 0;
}

// Velocity changes queued as angular accelerations act over this step.
void ApplyAngularAccelerations(detail::WorldState& world) {
  for (auto& [key, body] : world.bodies) {
    if (body->pendingAngularAcceleration == glm::vec3(0.0f)) continue;
    btRigidBody& b = *body->body;
    if (!body->kinematicInWorld) {
      detail::Wake(*body);
      // An acceleration of 10 over a 0.02 s step adds 0.2 radians per second. The angular factor
      // drops the part about frozen axes, because setAngularVelocity does not apply it.
      b.setAngularVelocity(b.getAngularVelocity() +
                           detail::ToBullet(body->pendingAngularAcceleration * Time::kFixedDeltaTime) *
                               b.getAngularFactor());
    }
    // Cleared for kinematic bodies too, so that an old acceleration does not act once the body
    // turns dynamic.
    body->pendingAngularAcceleration = glm::vec3(0.0f);
  }
}

}  // namespace

PhysicsWorld::PhysicsWorld() : state_(std::make_unique<detail::WorldState>()) {}

PhysicsWorld::~PhysicsWorld() {
  // Components outlive the world only when the engine is torn down out of order; let them go.
  for (auto& [key, collider] : state_->colliders) collider->world = nullptr;
  // With no world, registered() is false, so a rigidbody that is disabled or destroyed later does
  // not reach into the WorldState that goes away right after this.
  for (auto& [key, body] : state_->bodies) body->world = nullptr;
}

PhysicsWorld& PhysicsWorld::Current() { return Engine::Current().GetSystem<PhysicsWorld>(); }

void PhysicsWorld::OnFixedStep() {
  detail::WorldState& world = *state_;
  // Settling comes first because SyncPoses needs bodies that match the scene's colliders and
  // kinds.
  detail::Settle(world);
  detail::SyncPoses(world, true);
  ApplyAngularAccelerations(world);
  // With zero substeps Bullet advances by exactly the given time in one step, without its own
  // accumulator or interpolation.
  world.world->stepSimulation(Time::kFixedDeltaTime, 0);
  detail::UpdateResting(world);
  detail::ClearMovedFlags(world);
  detail::WriteBack(world);
  // Touches are gathered after WriteBack, so event handlers find the transforms where the step
  // left them.
  const std::vector<detail::PairEvent> events = world.contacts.Update(detail::GatherTouches(world));
  detail::DeliverEvents(world, events);
}

void PhysicsWorld::Prepare() {
  detail::Settle(*state_);
  // Passing false leaves pending MovePosition and MoveRotation calls queued for the next step; a
  // query sees the transform, not the target.
  detail::SyncPoses(*state_, false);
}

glm::vec3 PhysicsWorld::gravity() const { return state_->gravity; }

void PhysicsWorld::SetGravity(const glm::vec3& gravity) {
  if (!detail::IsFinite(gravity)) {
    Debug::LogError("Gravity must be finite");
    return;
  }
  detail::WorldState& world = *state_;
  world.gravity = gravity;
  world.world->setGravity(detail::ToBullet(gravity));
  for (auto& [key, body] : world.bodies) {
    // Bullet's world setter skips sleeping bodies and knows only those added to it, so each
    // registered body gets its gravity here, zero if it does not use gravity.
    body->body->setGravity(detail::ToBullet(world.GravityFor(body->rigidbody)));
    // A body asleep under the old gravity would otherwise stay where it is, even if the new one
    // pulls it off its support.
    if (body->inWorld && !body->kinematicInWorld) detail::Wake(*body);
  }
}

void PhysicsWorld::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
  // CheckLayers goes first, so a bad layer is logged once and not again by
  // GetIgnoreLayerCollision. Setting what already holds does not raise layersChanged.
  if (!CheckLayers(layer1, layer2) || GetIgnoreLayerCollision(layer1, layer2) == ignore) return;
  state_->layers.SetIgnored(layer1, layer2, ignore);
  state_->layersChanged = true;
}

bool PhysicsWorld::GetIgnoreLayerCollision(int layer1, int layer2) const {
  return CheckLayers(layer1, layer2) && !state_->layers.Meet(layer1, layer2);
}

std::optional<RayHit> PhysicsWorld::Raycast(const Ray& ray, float maxDistance, int layerMask,
                                                TriggerQuery triggers) {
  if (!CheckRay(ray, maxDistance)) return std::nullopt;
  Prepare();
  // The last argument asks for the nearest hit only; RaycastAll passes false to get them all.
  auto hits = detail::CastRay(*state_, ray, maxDistance, {layerMask, triggers}, true);
  if (hits.empty()) return std::nullopt;
  return hits.front();
}

std::vector<RayHit> PhysicsWorld::RaycastAll(const Ray& ray, float maxDistance, int layerMask,
                                                 TriggerQuery triggers) {
  if (!CheckRay(ray, maxDistance)) return {};
  Prepare();
  return detail::CastRay(*state_, ray, maxDistance, {layerMask, triggers}, false);
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const glm::vec3& center, float radius, int layerMask,
                                                   TriggerQuery triggers) {
  // Written as !(radius >= 0) so that NaN is refused as well; a radius of 0 is allowed.
  if (!detail::IsFinite(center) || !(radius >= 0) || !std::isfinite(radius)) {
    Debug::LogError("An overlap sphere needs a finite centre and a radius of 0 or more");
    return {};
  }
  Prepare();
  return detail::OverlapSphere(*state_, center, radius, {layerMask, triggers});
}

void PhysicsWorld::Add(Rigidbody& rigidbody) {
  if (!detail::RegisterBody(*state_, detail::StateOf(rigidbody))) {
    Debug::LogError("'" + rigidbody.name() + "' has more than one rigidbody; only the first takes part in physics");
  }
}

void PhysicsWorld::Remove(Rigidbody& rigidbody) { detail::UnregisterBody(*state_, detail::StateOf(rigidbody)); }

void PhysicsWorld::Add(Collider& collider) { detail::RegisterCollider(*state_, detail::StateOf(collider)); }

void PhysicsWorld::Remove(Collider& collider) {
  detail::ColliderState& state = detail::StateOf(collider);
  // Unregistering returns the exits of the contacts that end with this collider, and they are
  // delivered at once instead of waiting for the next step.
  const std::vector<detail::PairEvent> exits = detail::UnregisterCollider(*state_, state);
  detail::DeliverEvents(*state_, exits);
  state.body = nullptr;
}

void PhysicsWorld::ReportExits(Collider& collider) {
  // Unlike Remove, this leaves the collider registered and only ends the contacts it has been
  // reported in.
  detail::DeliverEvents(*state_, state_->contacts.Forget(detail::StateOf(collider)));
}

}  // namespace engine
