#pragma once

#include <glm/glm.hpp>

namespace engine {

// An axis-aligned box: a centre and the full size along each axis.
struct Bounds {
  glm::vec3 center{0.0f};
  glm::vec3 size{0.0f};

  // Half the size, and the corners; Contains counts points on the faces as inside.
  glm::vec3 extents() const { return size * 0.5f; }
  glm::vec3 min() const { return center - extents(); }
  glm::vec3 max() const { return center + extents(); }
  bool Contains(const glm::vec3& point) const {
    return glm::all(glm::greaterThanEqual(point, min())) && glm::all(glm::lessThanEqual(point, max()));
  }

  // The box between two corners (a max below the min gives a negative size).
  static Bounds FromMinMax(const glm::vec3& min, const glm::vec3& max) { return {(min + max) * 0.5f, max - min}; }
  // The axis-aligned box around this one after a transform.
  Bounds Transformed(const glm::mat4& matrix) const;
};

}  // namespace engine
