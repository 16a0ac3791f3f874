/*
 * Gives game code its handle on one Bullet body, which exists as long as the component and so
 * keeps velocity and settings while disabled. Setters check their input, wake the body where the
 * change should move it, and write straight to Bullet. What has to wait for a step or for built
 * colliders is stored in the BodyState instead: moves, angular accelerations and early torque
 * impulses. Velocity and force calls on a kinematic body are ignored.
 */
#include "engine/physics/rigidbody.h"

#include <cmath>
#include <string>

#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/physics/detail/body_builder.h"
#include "engine/physics/detail/registry.h"
#include "engine/physics/detail/resting.h"
#include "engine/physics/detail/scene_sync.h"
#include "engine/physics/detail/settings.h"
#include "engine/physics/detail/validation.h"
#include "engine/physics/physics_world.h"

namespace engine {

namespace detail {
BodyState& StateOf(Rigidbody& rigidbody) { return *rigidbody.state_; }
}  // namespace detail

namespace {

using detail::settings::DampingFor;

btVector3 FactorsFor(Freeze constraints, Freeze firstAxis) {
  btVector3 factors(1, 1, 1);
  for (int axis = 0; axis < 3; ++axis) {
    // Relies on the X, Y and Z flags being neighbouring bits. Starting from PositionX, axis 1
    // tests PositionX shifted by one; if only that flag is set, the factors are (1, 0, 1).
    if (HasAll(constraints, static_cast<Freeze>(static_cast<unsigned>(firstAxis) << axis))) factors[axis] = 0;
  }
  return factors;
}

}  // namespace

Rigidbody::Rigidbody() : state_(std::make_unique<detail::BodyState>(*this)) {
  state_->body->setDamping(DampingFor(drag_), DampingFor(angularDrag_));
}

Rigidbody::~Rigidbody() {
  // Uses the world noted in the state, not Current(), which could create a world just to leave it.
  // If the world went first, it has cleared that pointer.
  if (state_->registered()) detail::UnregisterBody(*state_->world, *state_);
}

void Rigidbody::OnEnable() { PhysicsWorld::Current().Add(*this); }

void Rigidbody::OnDisable() {
  if (state_->registered()) PhysicsWorld::Current().Remove(*this);
}

void Rigidbody::SetMass(float mass) {
  // The negated comparison refuses NaN along with zero and negative masses.
  if (!(mass > 0) || !std::isfinite(mass)) {
    Debug::LogError("The mass of '" + name() + "' must be positive");
    return;
  }
  mass_ = mass;
  detail::ApplyMassProperties(*state_);
}

void Rigidbody::SetInertiaScale(float scale) {
  if (!(scale > 0) || !std::isfinite(scale)) {
    Debug::LogError("The inertia scale of '" + name() + "' must be positive");
    return;
  }
  inertiaScale_ = scale;
  detail::ApplyMassProperties(*state_);
}

glm::vec3 Rigidbody::velocity() const { return detail::ToGlm(state_->body->getLinearVelocity()); }

void Rigidbody::SetVelocity(const glm::vec3& velocity) {
  if (kinematic_ || !detail::CheckFinite(velocity, "Velocity")) return;
  // Bullet does not move sleeping bodies, so a velocity set without waking would have no effect.
  detail::Wake(*state_);
  // setLinearVelocity ignores the linear factor, so frozen axes have to be masked out by hand.
  state_->body->setLinearVelocity(detail::ToBullet(Masked(velocity)));
}

glm::vec3 Rigidbody::angularVelocity() const { return detail::ToGlm(state_->body->getAngularVelocity()); }

void Rigidbody::SetAngularVelocity(const glm::vec3& radiansPerSecond) {
  if (kinematic_ || !detail::CheckFinite(radiansPerSecond, "Angular velocity")) return;
  detail::Wake(*state_);
  btRigidBody& body = *state_->body;
  body.setAngularVelocity(detail::ToBullet(radiansPerSecond) * body.getAngularFactor());
}

void Rigidbody::SetDrag(float drag) {
  if (!detail::CheckNonNegative(drag, "Drag")) return;
  drag_ = drag;
  // Bullet takes both dampings in one call, so the angular one is passed again. A drag of 1 keeps
  // 1 / 1.02 of the speed in each 0.02 s step, about 0.37 after a second, which makes a damping of
  // about 0.63.
  state_->body->setDamping(DampingFor(drag_), DampingFor(angularDrag_));
}

void Rigidbody::SetAngularDrag(float angularDrag) {
  if (!detail::CheckNonNegative(angularDrag, "Angular drag")) return;
  angularDrag_ = angularDrag;
  state_->body->setDamping(DampingFor(drag_), DampingFor(angularDrag_));
}

void Rigidbody::SetIsKinematic(bool kinematic) {
  if (kinematic == kinematic_) return;
  kinematic_ = kinematic;
  // A registered body leaves the Bullet world to change kind; Settle, which runs before steps and
  // queries, brings bodies in line with their new kind.
  if (state_->registered()) detail::DetachBody(*state_->world, *state_);
}

void Rigidbody::SetUseGravity(bool useGravity) {
  useGravity_ = useGravity;
  btRigidBody& body = *state_->body;
  const int flags = body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY;
  // The flag keeps Bullet from giving the body world gravity when it is added or when the world's
  // gravity changes. It does not alter the gravity the body has now, which is set separately
  // below.
  body.setFlags(useGravity ? flags : flags | BT_DISABLE_WORLD_GRAVITY);
  if (!state_->registered()) return;
  body.setGravity(detail::ToBullet(state_->world->GravityFor(*this)));
  if (!kinematic_) detail::Wake(*state_);
}

void Rigidbody::SetConstraints(Freeze constraints) {
  constraints_ = constraints;
  btRigidBody& body = *state_->body;
  body.setLinearFactor(FactorsFor(constraints, Freeze::PositionX));
  body.setAngularFactor(FactorsFor(constraints, Freeze::RotationX));
  // The factors only hold back later forces and impulses, so speed the body already has along a
  // frozen axis is removed here: (3, 2, 0) with Y frozen becomes (3, 0, 0).
  body.setLinearVelocity(body.getLinearVelocity() * body.getLinearFactor());
  body.setAngularVelocity(body.getAngularVelocity() * body.getAngularFactor());
}

bool Rigidbody::IsSleeping() const {
  return state_->inWorld && !state_->kinematicInWorld &&
         (state_->resting || state_->body->getActivationState() == ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
  if (!kinematic_) detail::Wake(*state_);
}

void Rigidbody::Sleep() {
  if (!kinematic_) detail::PutToRest(*state_);
}

glm::vec3 Rigidbody::Masked(const glm::vec3& linear) const {
  return linear * detail::ToGlm(state_->body->getLinearFactor());
}

void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode) {
  if (kinematic_ || !detail::CheckFinite(force, "Force")) return;
  // A resting body has no mass until it wakes.
  detail::Wake(*state_);
  btRigidBody& body = *state_->body;
  // For a body of mass 2, a value of 10 given once adds 0.1 units per second as Force over a 0.02
  // s step, 0.2 as Acceleration, 5 as Impulse and 10 as VelocityChange. The first two act during
  // the next step, the last two at once.
  switch (mode) {
    case ForceMode::Force:
      body.applyCentralForce(detail::ToBullet(force));
      break;
    case ForceMode::Acceleration:
      body.applyCentralForce(detail::ToBullet(force * mass_));
      break;
    case ForceMode::Impulse:
      body.applyCentralImpulse(detail::ToBullet(force));
      break;
    case ForceMode::VelocityChange:
      // The apply calls above use the linear factor themselves; this direct write needs Masked.
      body.setLinearVelocity(body.getLinearVelocity() + detail::ToBullet(Masked(force)));
      break;
  }
}

void Rigidbody::AddTorque(const glm::vec3& torque, ForceMode mode) {
  if (kinematic_ || !detail::CheckFinite(torque, "Torque")) return;
  detail::Wake(*state_);
  btRigidBody& body = *state_->body;
  switch (mode) {
    case ForceMode::Force:
      body.applyTorque(detail::ToBullet(torque));
      break;
    case ForceMode::Acceleration:
      // Needs no inertia, so it is summed here and turned into a velocity change at the next fixed
      // step, before Bullet runs.
      state_->pendingAngularAcceleration += torque;
      break;
    case ForceMode::Impulse:
      // The inertia comes from the colliders; until they are built the impulse waits for them.
      if (state_->registered() && !state_->settled()) detail::Settle(*state_->world);
      // Tested again because an unregistered body cannot be settled; its impulses add up until its
      // inertia is known.
      if (state_->settled()) {
        body.applyTorqueImpulse(detail::ToBullet(torque));
      } else {
        state_->pendingTorqueImpulse += torque;
      }
      break;
    case ForceMode::VelocityChange:
      body.setAngularVelocity(body.getAngularVelocity() + detail::ToBullet(torque) * body.getAngularFactor());
      break;
  }
}

glm::vec3 Rigidbody::WorldCenterOfMass() const {
  // The centre depends on the colliders, so pending changes are built first. An unregistered body
  // uses the centre it last had, which is its transform's position if none was ever built.
  if (state_->registered() && !state_->settled()) detail::Settle(*state_->world);
  const Transform& t = *transform();
  return t.position() + t.rotation() * detail::ToGlm(state_->centerOfMass.getOrigin());
}

void Rigidbody::AddExplosionForce(float power, const glm::vec3& position, float radius, float upwardsModifier,
                                  ForceMode mode) {
  if (kinematic_) return;
  if (!std::isfinite(power) || !std::isfinite(radius) || !std::isfinite(upwardsModifier)) {
    Debug::LogError("An explosion needs a finite power, radius and upwards modifier");
    return;
  }
  if (!detail::CheckFinite(position, "The explosion's position")) return;
  const glm::vec3 center = WorldCenterOfMass();
  const float distance = glm::distance(center, position);
  if (radius > 0 && distance > radius) return;
  // Falls off linearly: with radius 4, a body at distance 1 gets 0.75 of the power and one at the
  // edge gets none. A radius of zero or less means no limit and full power everywhere.
  const float falloff = radius > 0 ? 1.0f - distance / radius : 1.0f;
  // Lowering the source tilts the push upwards without changing the falloff, which uses the real
  // position. A body 2 units to the side with a modifier of 2 is pushed up at 45 degrees.
  const glm::vec3 away = center - (position - glm::vec3(0.0f, upwardsModifier, 0.0f));
  const float length = glm::length(away);
  // A centre on the lowered source has no direction of its own, and dividing by its length would
  // give NaN, so it is pushed straight up.
  const glm::vec3 direction = length > 1e-6f ? away / length : glm::vec3(0.0f, 1.0f, 0.0f);
  AddForce(direction * (power * falloff), mode);
}

void Rigidbody::MovePosition(const glm::vec3& position) {
  if (!detail::CheckFinite(position, "A position")) return;
  if (state_->registered()) {
    // Waits for the next physics step; a second call before then replaces the first. Without a
    // world no step would pick it up, so the transform is set directly.
    state_->movePosition = position;
  } else {
    transform()->SetPosition(position);
  }
}

void Rigidbody::MoveRotation(const glm::quat& rotation) {
  if (state_->registered()) {
    // Bullet expects unit rotations, so one that has drifted in length is corrected before it is
    // stored.
    state_->moveRotation = glm::normalize(rotation);
  } else {
    transform()->SetRotation(rotation);
  }
}

}  // namespace engine
