#pragma once

#include <glm/glm.hpp>

#include "engine/core/transform.h"

namespace FeskTools::Extentions {

class TransformExtensions {
 public:
  // The angle between the transform's forward and the way to `position` is below the limit, in
  // degrees. A direction of (almost) no length makes the angle 0.
  static bool IsTransformLookingAt(const engine::Transform& transform, const glm::vec3& position, float maxAngleForLooking);
  // The angle in degrees between two directions; 0 when either has (almost) no length.
  static float Angle(const glm::vec3& from, const glm::vec3& to);
};

}  // namespace FeskTools::Extentions
