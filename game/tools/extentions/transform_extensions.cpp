/*
 * Measures the angle between two directions and uses it to decide whether a transform faces a
 * point.
 */
#include "game/tools/extentions/transform_extensions.h"

#include <algorithm>
#include <cmath>

namespace FeskTools::Extentions {

float TransformExtensions::Angle(const glm::vec3& from, const glm::vec3& to) {
  const float denominator = std::sqrt(glm::dot(from, from) * glm::dot(to, to));
  if (denominator < 1e-15f) return 0.0f;
  // Rounding can push the quotient of parallel vectors slightly past 1, where acos gives NaN; the
  // clamp prevents that.
  const float cosine = std::clamp(glm::dot(from, to) / denominator, -1.0f, 1.0f);
  return glm::degrees(std::acos(cosine));
}

bool TransformExtensions::IsTransformLookingAt(const engine::Transform& transform, const glm::vec3& position,
                                               float maxAngleForLooking) {
  // The comparison is strict, so a limit of 0 is never met.
  return Angle(transform.forward(), position - transform.position()) < maxAngleForLooking;
}

}  // namespace FeskTools::Extentions
