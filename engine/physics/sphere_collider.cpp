/*
 * Describes a sphere for the physics shapes, with its radius scaled by the transform; a refused
 * radius leaves the old one.
 */
#include "engine/physics/sphere_collider.h"

#include <algorithm>

#include "engine/physics/detail/validation.h"

namespace engine {

void SphereCollider::SetRadius(float radius) {
  if (!detail::CheckNonNegative(radius, "The radius of a sphere collider")) return;
  radius_ = radius;
}

ColliderGeometry SphereCollider::GeometryAtScale(const glm::vec3& scale) const {
  // Mirroring must not make the radius negative: 0.5 at scale (1, -3, 2) gives 1.5.
  const glm::vec3 s = glm::abs(scale);
  ColliderGeometry geometry;
  geometry.kind = ColliderGeometry::Kind::Sphere;
  geometry.radius = radius_ * std::max({s.x, s.y, s.z});
  return geometry;
}

}  // namespace engine
