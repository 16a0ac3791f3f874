/*
 * Stores a capsule's local radius and height and turns them into world-scale geometry; a value
 * that fails its check leaves the old one in place.
 */
#include "engine/physics/capsule_collider.h"

#include <algorithm>

#include "engine/physics/detail/validation.h"

namespace engine {

void CapsuleCollider::SetRadius(float radius) {
  if (!detail::CheckNonNegative(radius, "The radius of a capsule collider")) return;
  radius_ = radius;
}

void CapsuleCollider::SetHeight(float height) {
  if (!detail::CheckNonNegative(height, "The height of a capsule collider")) return;
  height_ = height;
}

ColliderGeometry CapsuleCollider::GeometryAtScale(const glm::vec3& scale) const {
  const glm::vec3 s = glm::abs(scale);
  const int along = static_cast<int>(direction_);
  float across = 0;
  for (int axis = 0; axis < 3; ++axis) {
    if (axis != along) across = std::max(across, s[axis]);
  }
  ColliderGeometry geometry;
  geometry.kind = ColliderGeometry::Kind::Capsule;
  geometry.axis = direction_;
  geometry.radius = radius_ * across;
  // Raising the height to the diameter keeps the straight part from going negative: along Y,
  // radius 0.5 and height 2 at scale (3, 1, 1) give radius 1.5 and height 3, a sphere.
  geometry.height = std::max(height_ * s[along], 2.0f * geometry.radius);
  return geometry;
}

}  // namespace engine
