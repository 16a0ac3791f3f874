/*
 * Draws the random offsets of a shake once, in the constructor, and afterwards treats them as a
 * line of joined points: the call operator maps a progress from 0 to 1 onto the list and blends
 * the two neighbours.
 */
#include "engine/tween/shake_pattern.h"

#include <algorithm>
#include <cmath>

#include "engine/core/random.h"

namespace engine {

ShakePattern::ShakePattern(glm::vec3 strength, int vibrato, float randomness, bool fadeOut) {
  const int shakes = std::max(vibrato, 1);
  const float chaos = std::clamp(randomness / 180.0f, 0.0f, 1.0f);
  points_.assign(static_cast<std::size_t>(shakes) + 2, glm::vec3(0));
  glm::vec3 side(Random::value() < 0.5f ? -1.0f : 1.0f);
  for (int i = 1; i <= shakes; ++i) {
    const float size = fadeOut ? 1.0f - static_cast<float>(i - 1) / static_cast<float>(shakes) : 1.0f;
    glm::vec3 direction;
    for (int axis = 0; axis < 3; ++axis) {
      // With chaos 0 the axis lands exactly on side; with chaos 1 side cancels out and only the
      // random draw counts.
      direction[axis] = side[axis] + (Random::Range(-1.0f, 1.0f) - side[axis]) * chaos;
      side[axis] = direction[axis] < 0 ? 1.0f : -1.0f;
    }
    points_[static_cast<std::size_t>(i)] = strength * direction * size;
  }
}

glm::vec3 ShakePattern::operator()(float progress) const {
  const float at = std::clamp(progress, 0.0f, 1.0f) * static_cast<float>(points_.size() - 1);
  // The cap keeps index + 1 in range at the end: 10 shakes make 12 points, so progress 1 gives at
  // 11, index 10 and a blend of 1.
  const auto index = std::min(static_cast<std::size_t>(at), points_.size() - 2);
  return glm::mix(points_[index], points_[index + 1], at - static_cast<float>(index));
}

}  // namespace engine
