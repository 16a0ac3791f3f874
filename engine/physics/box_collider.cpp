#include "engine/physics/box_collider.h"

#include <cmath>

#include "engine/core/debug.h"

namespace engine {

void BoxCollider::SetSize(const glm::vec3& size) {
  for (int axis = 0; axis < 3; ++axis) {
    if (!(size[axis] >= 0) || !std::isfinite(size[axis])) {
      Debug::LogError("The size of a box collider must be 0 or more on every axis");
      return;
    }
  }
  size_ = size;
}

ColliderGeometry BoxCollider::GeometryAtScale(const glm::vec3& scale) const {
  ColliderGeometry geometry;
  geometry.kind = ColliderGeometry::Kind::Box;
  geometry.halfExtents = glm::abs(size_ * scale) * 0.5f;
  return geometry;
}

}  // namespace engine
