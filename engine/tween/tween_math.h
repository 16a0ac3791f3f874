#pragma once

#include <cmath>
#include <concepts>
#include <cstdint>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/color.h"

namespace engine::tween_detail {

// How each kind of value is blended, offset (relative tweens) and repeated (incremental
// loops). Blends are exact at both ends.
// Lerp blends (p = 0 gives a, 1 gives b), Offset adds, Change is what takes `from` to `to`,
// and Repeat applies a change `times` times; every kind below gives these four.
template <class T>
struct TweenMath {
  static T Lerp(const T& a, const T& b, float p) { return glm::mix(a, b, p); }
  static T Offset(const T& base, const T& by) { return base + by; }
  static T Change(const T& from, const T& to) { return to - from; }
  static T Repeat(const T& value, const T& change, std::int64_t times) {
    return value + change * static_cast<float>(times);
  }
};

// Whole numbers: a blend rounds to the nearest integer.
template <>
struct TweenMath<int> {
  static int Lerp(int a, int b, float p) {
    // Works in double so that the difference of two far apart ints cannot overflow, then rounds to
    // the nearest: 0 to 5 at 0.5 is 2.5 and gives 3.
    return static_cast<int>(std::lround(a + (static_cast<double>(b) - a) * static_cast<double>(p)));
  }
  static int Offset(int base, int by) { return base + by; }
  static int Change(int from, int to) { return to - from; }
  static int Repeat(int value, int change, std::int64_t times) {
    // The product is formed in 64 bits and only the sum is narrowed to int.
    return static_cast<int>(value + static_cast<std::int64_t>(change) * times);
  }
};

// Colours: channel by channel, alpha included, without clamping.
template <>
struct TweenMath<Color> {
  static Color Lerp(const Color& a, const Color& b, float p) {
    // Weighting both ends gives exactly b at p = 1, where a + (b - a) * p could miss it by a
    // rounding error.
    const float q = 1 - p;
    return {a.r * q + b.r * p, a.g * q + b.g * p, a.b * q + b.b * p, a.a * q + b.a * p};
  }
  static Color Offset(const Color& base, const Color& by) {
    return {base.r + by.r, base.g + by.g, base.b + by.b, base.a + by.a};
  }
  static Color Change(const Color& from, const Color& to) {
    return {to.r - from.r, to.g - from.g, to.b - from.b, to.a - from.a};
  }
  static Color Repeat(const Color& value, const Color& change, std::int64_t times) {
    const auto k = static_cast<float>(times);
    return {value.r + change.r * k, value.g + change.g * k, value.b + change.b * k, value.a + change.a * k};
  }
};

// Rotations: the shortest way between two orientations; an offset turns in the start's frame.
template <>
struct TweenMath<glm::quat> {
  static glm::quat Lerp(const glm::quat& a, const glm::quat& b, float p) { return glm::slerp(a, b, p); }
  static glm::quat Offset(const glm::quat& base, const glm::quat& by) { return base * by; }
  // The turn is expressed in the frame of from, which matches the right-hand multiplication in
  // Offset and Repeat.
  static glm::quat Change(const glm::quat& from, const glm::quat& to) { return glm::inverse(from) * to; }
  static glm::quat Repeat(const glm::quat& value, const glm::quat& change, std::int64_t times) {
    const float angle = glm::angle(change);
    // A turn this small has no dependable axis. Larger ones repeat by scaling the angle about
    // their axis, so 30 degrees three times is 90.
    if (angle < 1e-6f) return value;
    return value * glm::angleAxis(angle * static_cast<float>(times), glm::axis(change));
  }
};

// The value types a property tween can animate.
template <class T>
concept Tweenable = std::same_as<T, float> || std::same_as<T, int> || std::same_as<T, glm::vec2> ||
                    std::same_as<T, glm::vec3> || std::same_as<T, Color> || std::same_as<T, glm::quat>;

}  // namespace engine::tween_detail
