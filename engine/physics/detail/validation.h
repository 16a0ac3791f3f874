#pragma once

#include <glm/glm.hpp>

namespace engine::detail {

bool IsFinite(const glm::vec3& v);
// Each logs "<what> must be ..." and returns false for a value that is not.
bool CheckFinite(const glm::vec3& v, const char* what);
bool CheckNonNegative(float value, const char* what);

}  // namespace engine::detail
