#pragma once

#include <cmath>
#include <limits>

namespace FeskTools::Extentions {

// Comparisons with the smallest positive float as the tolerance.
class FloatExtensions {
 public:
  static constexpr float kEpsilon = std::numeric_limits<float>::denorm_min();

  // Equal within the tolerance, and greater by more than it.
  static bool EqualTo(float a, float b) { return std::fabs(a - b) < kEpsilon; }
  static bool GreaterThan(float a, float b) { return a - b > kEpsilon; }
  // True for equal values too.
  static bool LessThan(float a, float b) { return a - b < kEpsilon; }
};

}  // namespace FeskTools::Extentions
