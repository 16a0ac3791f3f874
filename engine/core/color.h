#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

#include <glm/glm.hpp>

namespace engine {

// An RGBA colour with float channels, usually in [0, 1].
struct Color {
  float r = 0, g = 0, b = 0, a = 1;

  // Opaque black by default; channels are stored as given, without clamping.
  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

  // Named colours, all opaque but Clear (Yellow is the warm 1, 0.92, 0.016).
  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
  static constexpr Color Red() { return {1, 0, 0, 1}; }
  static constexpr Color Green() { return {0, 1, 0, 1}; }
  static constexpr Color Blue() { return {0, 0, 1, 1}; }
  static constexpr Color Yellow() { return {1, 0.92f, 0.016f, 1}; }

  // Interpolation of all four channels; t = 0 gives x, t = 1 gives y. Lerp clamps t to [0, 1],
  // LerpUnclamped extrapolates beyond it.
  static constexpr Color LerpUnclamped(const Color& x, const Color& y, float t) {
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
  }
  static constexpr Color Lerp(const Color& x, const Color& y, float t) {
    return LerpUnclamped(x, y, std::clamp(t, 0.0f, 1.0f));
  }

  // The same colour with another alpha.
  constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
  // One channel as an 8-bit value: clamped to [0, 1] and rounded to the nearest step.
  static std::uint8_t ChannelToByte(float channel) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
  }
  // As (r, g, b, a) and back.
  glm::vec4 ToVec4() const { return {r, g, b, a}; }
  static Color FromVec4(const glm::vec4& v) { return {v.x, v.y, v.z, v.w}; }

  friend constexpr bool operator==(const Color&, const Color&) = default;
};

}  // namespace engine
