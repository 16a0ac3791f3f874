/*
 * Finds the box around a transformed box by transforming its eight corners and keeping their
 * extremes.
 */
#include "engine/rendering/bounds.h"

namespace engine {

Bounds Bounds::Transformed(const glm::mat4& matrix) const {
  glm::vec3 low(0.0f), high(0.0f);
  for (int corner = 0; corner < 8; ++corner) {
    // Each bit picks a side on one axis: corner 5 is (+, -, +).
    const glm::vec3 sign((corner & 1) ? 1.0f : -1.0f, (corner & 2) ? 1.0f : -1.0f, (corner & 4) ? 1.0f : -1.0f);
    const glm::vec3 point = glm::vec3(matrix * glm::vec4(center + sign * extents(), 1.0f));
    low = corner == 0 ? point : glm::min(low, point);
    high = corner == 0 ? point : glm::max(high, point);
  }
  return FromMinMax(low, high);
}

}  // namespace engine
