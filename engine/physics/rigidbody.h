#pragma once

#include <memory>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/component.h"

namespace engine {

class Rigidbody;
namespace detail {
struct BodyState;
BodyState& StateOf(Rigidbody& rigidbody);
}  // namespace detail

// How AddForce and AddTorque read their vector. Force and Acceleration act over the next
// physics step; Impulse and VelocityChange change the velocity at once. Force and Impulse
// depend on the mass (or inertia), Acceleration and VelocityChange do not.
enum class ForceMode { Force, Impulse, Acceleration, VelocityChange };

// World axes a body may not move along or turn about; combine with |.
enum class Freeze : unsigned {
  None = 0,
  PositionX = 1u << 0,
  PositionY = 1u << 1,
  PositionZ = 1u << 2,
  RotationX = 1u << 3,
  RotationY = 1u << 4,
  RotationZ = 1u << 5,
  Position = PositionX | PositionY | PositionZ,
  Rotation = RotationX | RotationY | RotationZ,
  All = Position | Rotation,
};

constexpr Freeze operator|(Freeze a, Freeze b) {
  return static_cast<Freeze>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr Freeze operator&(Freeze a, Freeze b) {
  return static_cast<Freeze>(static_cast<unsigned>(a) & static_cast<unsigned>(b));
}
// True when every axis of `flags` is frozen in `set`.
constexpr bool HasAll(Freeze set, Freeze flags) { return (set & flags) == flags; }

// Puts a game object under physics: it falls, is pushed, slides and tumbles, and its colliders
// (on its object and its children) move with it. A kinematic body is moved only by its transform
// (or MovePosition/MoveRotation) and pushes dynamic bodies without being pushed back. On an
// inactive object a body takes no part; when it becomes active again it starts at rest.
class Rigidbody final : public Component {
 public:
  // A dynamic body of mass 1 with gravity; it joins the world when enabled.
  Rigidbody();
  ~Rigidbody() override;

  // In kilograms; a mass that is not positive and finite logs an error and is ignored.
  float mass() const { return mass_; }
  void SetMass(float mass);
  // The rotational inertia the colliders give, times this factor (1 by default): more of it
  // and the same push turns the body less. A factor that is not positive is refused.
  float inertiaScale() const { return inertiaScale_; }
  void SetInertiaScale(float scale);
  glm::vec3 velocity() const;
  // Frozen axes stay at zero. A kinematic body's velocity comes from its movement: both
  // setters do nothing on one, and a non-finite value logs an error and is ignored.
  void SetVelocity(const glm::vec3& velocity);
  glm::vec3 angularVelocity() const;  // radians per second about world axes
  void SetAngularVelocity(const glm::vec3& radiansPerSecond);
  // Each physics step divides the velocity by (1 + drag * step).
  float drag() const { return drag_; }
  void SetDrag(float drag);
  float angularDrag() const { return angularDrag_; }
  void SetAngularDrag(float angularDrag);
  bool isKinematic() const { return kinematic_; }
  void SetIsKinematic(bool kinematic);
  bool useGravity() const { return useGravity_; }
  void SetUseGravity(bool useGravity);
  Freeze constraints() const { return constraints_; }
  void SetConstraints(Freeze constraints);

  // A body at rest falls asleep and costs nothing until something touches or pushes it.
  bool IsSleeping() const;
  void WakeUp();
  // Puts the body to sleep at once, at rest.
  void Sleep();

  // A push or a turn through the body's centre for the next physics step, as ForceMode says;
  // it wakes the body. Nothing on a kinematic body; a non-finite value logs an error.
  void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
  void AddTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);
  // A push away from `position`, falling off linearly to nothing at `radius` (no fall-off when
  // the radius is 0). The direction is taken from the point `upwardsModifier` below the
  // explosion, which lifts bodies beside it.
  void AddExplosionForce(float power, const glm::vec3& position, float radius, float upwardsModifier = 0.0f,
                         ForceMode mode = ForceMode::Force);
  // Moves the body to a world pose on the next physics step; a kinematic body sweeps there and
  // pushes what is in the way, a dynamic one is placed there.
  void MovePosition(const glm::vec3& position);
  void MoveRotation(const glm::quat& rotation);

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend detail::BodyState& detail::StateOf(Rigidbody&);

  glm::vec3 WorldCenterOfMass() const;
  glm::vec3 Masked(const glm::vec3& linear) const;

  std::unique_ptr<detail::BodyState> state_;
  float mass_ = 1.0f;
  float inertiaScale_ = 1.0f;
  float drag_ = 0.0f;
  float angularDrag_ = 0.05f;
  bool kinematic_ = false;
  bool useGravity_ = true;
  Freeze constraints_ = Freeze::None;
};

}  // namespace engine
