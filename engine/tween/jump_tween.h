#pragma once

#include <algorithm>
#include <cmath>

#include "engine/tween/property_tween.h"

namespace engine::tween_detail {

// A move to a point in `jumps` hops of `power` height along +Y, landing on the point.
class JumpTween final : public PropertyTween<glm::vec3> {
 public:
  // Tweens::Jump checks that there is at least one jump.
  JumpTween(Getter get, Setter set, glm::vec3 to, float power, int jumps, double duration)
      : PropertyTween(std::move(get), std::move(set), to, duration), power_(power), jumps_(static_cast<float>(jumps)) {}

 protected:
  glm::vec3 Interpolate(const glm::vec3& from, const glm::vec3& to, float progress) const override {
    glm::vec3 at = glm::mix(from, to, progress);
    const float phase = std::clamp(progress, 0.0f, 1.0f) * jumps_;
    const float hop = phase - std::floor(phase);
    at.y += power_ * 4 * hop * (1 - hop);
    return at;
  }

 private:
  float power_;
  float jumps_;
};

}  // namespace engine::tween_detail
