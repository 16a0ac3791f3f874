/*
 * Checks a box's full size and converts it to half extents at world scale.
 */
#include "engine/physics/box_collider.h"

#include "engine/physics/detail/validation.h"

namespace engine {

void BoxCollider::SetSize(const glm::vec3& size) {
  // Every axis is checked before size_ changes, so a rejected value leaves the old size whole.
  for (int axis = 0; axis < 3; ++axis) {
    if (!detail::CheckNonNegative(size[axis], "The size of a box collider")) return;
  }
  size_ = size;
}

ColliderGeometry BoxCollider::GeometryAtScale(const glm::vec3& scale) const {
  ColliderGeometry geometry;
  geometry.kind = ColliderGeometry::Kind::Box;
  // A mirrored scale still gives positive extents: size 2 at scale -3 becomes 3.
  geometry.halfExtents = glm::abs(size_ * scale) * 0.5f;
  return geometry;
}

}  // namespace engine
