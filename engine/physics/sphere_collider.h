#pragma once

#include "engine/physics/collider.h"

namespace engine {

// A sphere around `center`; the largest axis of the transform's scale scales the radius.
class SphereCollider final : public Collider {
 public:
  // 0.5 by default; a negative or non-finite radius logs an error and is ignored.
  float radius() const { return radius_; }
  void SetRadius(float radius);

 protected:
  ColliderGeometry GeometryAtScale(const glm::vec3& scale) const override;

 private:
  float radius_ = 0.5f;
};

}  // namespace engine
