/*
 * Argument checks for the physics code: the Check functions log an error naming the bad value and
 * return false, so that a setter can leave early with its old value kept.
 */
#include "engine/physics/detail/validation.h"

#include <cmath>
#include <string>

#include "engine/core/debug.h"

namespace engine::detail {

bool IsFinite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

bool CheckFinite(const glm::vec3& v, const char* what) {
  if (IsFinite(v)) return true;
  Debug::LogError(std::string(what) + " must be finite");
  return false;
}

bool CheckNonNegative(float value, const char* what) {
  // NaN fails the comparison and infinity fails isfinite, so both are refused like a negative
  // number.
  if (value >= 0 && std::isfinite(value)) return true;
  Debug::LogError(std::string(what) + " must be 0 or more");
  return false;
}

}  // namespace engine::detail
