#pragma once

#include <glm/glm.hpp>

namespace engine {

// A half-line from an origin along a unit direction.
struct Ray {
  glm::vec3 origin{0.0f};
  glm::vec3 direction{0.0f, 0.0f, 1.0f};

  // Along +Z from the origin by default; the given direction is normalised (a zero one gives
  // NaNs).
  Ray() = default;
  Ray(const glm::vec3& o, const glm::vec3& d) : origin(o), direction(glm::normalize(d)) {}
  // The point `distance` units along the ray.
  glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
