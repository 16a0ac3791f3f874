#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/axis.h"
#include "engine/physics/bounds.h"

namespace engine {

// A collider's shape at its world scale, centred on its own origin.
struct ColliderGeometry {
  enum class Kind { Box, Sphere, Capsule };

  Kind kind = Kind::Box;
  glm::vec3 halfExtents{0.0f};  // box
  float radius = 0.0f;          // sphere and capsule
  float height = 0.0f;          // capsule, end to end, never less than twice the radius
  Axis axis = Axis::Y;          // capsule

  // Volume, for sharing a body's mass between its colliders.
  float volume() const;
  // World bounds of the shape placed at a pose.
  Bounds BoundsAt(const glm::vec3& position, const glm::quat& rotation) const;

  friend bool operator==(const ColliderGeometry&, const ColliderGeometry&) = default;
};

}  // namespace engine
