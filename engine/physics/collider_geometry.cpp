/*
 * Computes volumes and world-aligned boxes by formula for three kinds of shape. Dimensions must
 * already be at world scale, and a capsule shorter than its diameter is treated as a sphere.
 */
#include "engine/physics/collider_geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

glm::vec3 AxisVector(Axis axis) {
  glm::vec3 v(0.0f);
  v[static_cast<int>(axis)] = 1.0f;
  return v;
}

}  // namespace

float ColliderGeometry::volume() const {
  constexpr float kPi = std::numbers::pi_v<float>;
  const float ball = 4.0f / 3.0f * kPi * radius * radius * radius;
  switch (kind) {
    case Kind::Box:
      return 8.0f * halfExtents.x * halfExtents.y * halfExtents.z;
    case Kind::Sphere:
      return ball;
    case Kind::Capsule:
      // The two end caps together make one ball, so only the cylinder between them is added.
      return ball + kPi * radius * radius * std::max(0.0f, height - 2.0f * radius);
  }
  return 0.0f;
}

Bounds ColliderGeometry::BoundsAt(const glm::vec3& position, const glm::quat& rotation) const {
  switch (kind) {
    case Kind::Box: {
      const glm::mat3 r = glm::mat3_cast(rotation);
      glm::vec3 extents(0.0f);
      // Sums how far each rotated half axis reaches along the world axes: half extents of 1 turned
      // 45 degrees about Y reach about 1.414 along X and Z.
      for (int column = 0; column < 3; ++column) extents += glm::abs(r[column]) * halfExtents[column];
      return {position, 2.0f * extents};
    }
    case Kind::Sphere:
      return {position, glm::vec3(2.0f * radius)};
    case Kind::Capsule: {
      // Offset from the middle to a cap's centre: height 2 and radius 0.5 give 0.5.
      const glm::vec3 halfSegment = rotation * AxisVector(axis) * std::max(0.0f, height * 0.5f - radius);
      return {position, 2.0f * (glm::abs(halfSegment) + glm::vec3(radius))};
    }
  }
  return {position, glm::vec3(0.0f)};
}

}  // namespace engine
