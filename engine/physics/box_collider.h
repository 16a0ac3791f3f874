#pragma once

#include "engine/physics/collider.h"

namespace engine {

// A box of `size` (before the transform's scale) around `center`.
class BoxCollider final : public Collider {
 public:
  // 1 on each axis by default; a negative or non-finite axis logs an error and nothing changes.
  glm::vec3 size() const { return size_; }
  void SetSize(const glm::vec3& size);

 protected:
  ColliderGeometry GeometryAtScale(const glm::vec3& scale) const override;

 private:
  glm::vec3 size_{1.0f};
};

}  // namespace engine
