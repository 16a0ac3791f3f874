/*
 * Casts the camera's ray through a screen point onto a horizontal plane and limits the hit to the
 * area between two corners.
 */
#include "game/movement/dragger.h"

#include <algorithm>

#include "engine/camera/camera.h"

void Dragger::Awake() {
  if (!Instance) Instance = this;
}

glm::vec3 Dragger::GetPoint(glm::vec2 screenPosition) const {
  const engine::Camera* camera = engine::Camera::main();
  if (!camera) return glm::vec3(0.0f);
  const engine::Ray ray = camera->ScreenPointToRay(glm::vec3(screenPosition, 0.0f));
  // The plane faces up; a ray along it or away from it does not meet it.
  if (ray.direction.y == 0.0f) return glm::vec3(0.0f);
  // From height 11 with direction.y = -0.5 and the plane at 1, the distance is -10 / -0.5 = 20.
  const float distance = (dragYOffset - ray.origin.y) / ray.direction.y;
  if (distance < 0) return glm::vec3(0.0f);
  glm::vec3 point = ray.GetPoint(distance);
  point.y = dragYOffset;
  if (downLeft && upRight) {
    const glm::vec3 low = downLeft->position();
    const glm::vec3 high = upRight->position();
    // std::clamp needs low <= high, so downLeft must have the smaller x and z.
    point.x = std::clamp(point.x, low.x, high.x);
    point.z = std::clamp(point.z, low.z, high.z);
  }
  return point;
}
