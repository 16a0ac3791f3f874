#include "engine/physics/sphere_collider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/debug.h"

namespace engine {

void SphereCollider::SetRadius(float radius) {
  if (!(radius >= 0) || !std::isfinite(radius)) {
    Debug::LogError("The radius of a sphere collider must be 0 or more");
    return;
  }
  radius_ = radius;
}

ColliderGeometry SphereCollider::GeometryAtScale(const glm::vec3& scale) const {
  const glm::vec3 s = glm::abs(scale);
  ColliderGeometry geometry;
  geometry.kind = ColliderGeometry::Kind::Sphere;
  geometry.radius = radius_ * std::max({s.x, s.y, s.z});
  return geometry;
}

}  // namespace engine
