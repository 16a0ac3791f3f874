#pragma once

#include <memory>

#include <glm/glm.hpp>

#include "engine/core/behaviour.h"
#include "engine/physics/bounds.h"
#include "engine/physics/collider_geometry.h"

namespace engine {

class Collider;
class Rigidbody;
namespace detail {
struct ColliderState;
ColliderState& StateOf(Collider& collider);
}  // namespace detail

// The shape of a game object for physics. A collider belongs to the nearest active rigidbody on
// its object or a parent; without one it is static. A solid collider blocks bodies; a trigger
// only reports what enters, stays in and leaves it. A disabled collider, or one on an inactive
// object, takes no part. The layer is the object's.
class Collider : public Behaviour {
 public:
  ~Collider() override;

  // Whether it only reports overlaps (false by default).
  bool isTrigger() const { return isTrigger_; }
  // Switching reports exits for what it touched now; what it touches as the new kind enters on
  // the next physics step.
  void SetIsTrigger(bool isTrigger);
  // Centre of the shape in the object's local space.
  glm::vec3 center() const { return center_; }
  void SetCenter(const glm::vec3& center);

  // The body this collider moves with while it takes part in physics; null when static or off.
  Rigidbody* body() const;
  // World bounds of the shape at the transform's current pose and scale.
  Bounds bounds() const;
  // The shape at the transform's world scale.
  ColliderGeometry geometry() const;

  void OnEnable() override;
  void OnDisable() override;

 protected:
  Collider();
  virtual ColliderGeometry GeometryAtScale(const glm::vec3& scale) const = 0;

 private:
  friend detail::ColliderState& detail::StateOf(Collider&);

  std::unique_ptr<detail::ColliderState> state_;
  glm::vec3 center_{0.0f};
  bool isTrigger_ = false;
};

}  // namespace engine
