#pragma once

#include <functional>
#include <type_traits>
#include <utility>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/transform.h"
#include "engine/tween/property_tween.h"

namespace engine::tween_detail {

// A punch or a shake: an offset curve laid over a value that starts and ends at its start.
// T is a position or scale (the offset is added) or a rotation (the offset is Euler degrees).
template <class T>
class WaveTween final : public PropertyTween<T> {
 public:
  using Wave = std::function<glm::vec3(float)>;

  // `wave` gives the offset at each progress and should be zero at 0 and 1.
  WaveTween(typename PropertyTween<T>::Getter get, typename PropertyTween<T>::Setter set, Wave wave, double duration)
      : PropertyTween<T>(std::move(get), std::move(set), T(Rest()), duration, true), wave_(std::move(wave)) {}

 protected:
  T Interpolate(const T& from, const T& to, float progress) const override {
    const T base = TweenMath<T>::Lerp(from, to, progress);
    const glm::vec3 offset = wave_(progress);
    if constexpr (std::is_same_v<T, glm::quat>) {
      return base * Transform::EulerToQuat(offset);
    } else {
      return base + offset;
    }
  }

 private:
  static T Rest() {
    if constexpr (std::is_same_v<T, glm::quat>) {
      return glm::quat(1, 0, 0, 0);
    } else {
      return T(0);
    }
  }

  Wave wave_;
};

}  // namespace engine::tween_detail
