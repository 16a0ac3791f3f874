#pragma once

#include "engine/physics/collider.h"

namespace engine {

// A capsule along a local axis: `height` from end to end (never less than the diameter), the
// scale along the axis scales the height and the larger of the other two scales the radius.
class CapsuleCollider final : public Collider {
 public:
  // Radius 0.5 and height 2 along Y by default; a negative or non-finite size logs an error
  // and is ignored.
  float radius() const { return radius_; }
  void SetRadius(float radius);
  float height() const { return height_; }
  void SetHeight(float height);
  Axis direction() const { return direction_; }
  void SetDirection(Axis direction) { direction_ = direction; }

 protected:
  ColliderGeometry GeometryAtScale(const glm::vec3& scale) const override;

 private:
  float radius_ = 0.5f;
  float height_ = 2.0f;
  Axis direction_ = Axis::Y;
};

}  // namespace engine
