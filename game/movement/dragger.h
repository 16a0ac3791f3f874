#pragma once

#include <glm/glm.hpp>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"

// Maps a screen point to the drag plane above the table, kept inside two corner points.
class Dragger : public engine::Behaviour {
 public:
  static inline engine::Ref<Dragger> Instance;

  // World height of the drag plane.
  float dragYOffset = 1;
  engine::Ref<engine::Transform> upRight;
  engine::Ref<engine::Transform> downLeft;

  // The point of the plane under the screen point, clamped in x and z; (0, 0, 0) when the
  // camera's ray does not meet the plane.
  glm::vec3 GetPoint(glm::vec2 screenPosition) const;

  void Awake() override;
};
