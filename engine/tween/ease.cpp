/*
 * Maps linear progress to eased progress. ApplyEase settles both ends itself and hands the values
 * strictly between them to Evaluate, which picks the formula; the power curves go through In, Out
 * and InOut, and the bounces through OutBounce. The work is done in double and narrowed to float
 * at the end.
 */
#include "engine/tween/ease.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kBackOvershoot = 1.70158;
constexpr double kBackInOutOvershoot = kBackOvershoot * 1.525;
constexpr double kElasticFrequency = 2 * kPi / 3;
constexpr double kElasticInOutFrequency = 2 * kPi / 4.5;

// x to a small whole power, without the cost of std::pow on every tween of every frame.
double Power(double x, int power) {
  // The product starts at x, so power must be at least 1; a power of 0 would give x, not 1.
  double result = x;
  for (int i = 1; i < power; ++i) result *= x;
  return result;
}
double In(double x, int power) { return Power(x, power); }
// This is the In curve turned about the middle, with both input and result taken from 1: Out(0.25,
// 2) is 1 - 0.75 * 0.75 = 0.4375.
double Out(double x, int power) { return 1 - Power(1 - x, power); }
double InOut(double x, int power) {
  // Two half-size power curves meet at 0.5: InOut(0.25, 2) is 0.25 / 2 = 0.125, and InOut(0.75, 2)
  // is 1 - 0.125 = 0.875.
  return x < 0.5 ? Power(2 * x, power) / 2 : 1 - Power(-2 * x + 2, power) / 2;
}

// Four pieces of one parabola, which meet at height 1. Subtracting from x puts a piece's lowest
// point in the middle of its stretch, and the added constant lifts it so that its ends reach 1.
// The second piece runs from 1 / 2.75 to 2 / 2.75 and dips to 0.75 at 1.5 / 2.75, about 0.545.
double OutBounce(double x) {
  constexpr double n = 7.5625;
  constexpr double d = 2.75;
  if (x < 1 / d) return n * x * x;
  if (x < 2 / d) {
    x -= 1.5 / d;
    return n * x * x + 0.75;
  }
  if (x < 2.5 / d) {
    x -= 2.25 / d;
    return n * x * x + 0.9375;
  }
  x -= 2.625 / d;
  return n * x * x + 0.984375;
}

// x is strictly inside (0, 1).
double Evaluate(Ease ease, double x) {
  switch (ease) {
    case Ease::Linear: return x;
    case Ease::InSine: return 1 - std::cos(x * kPi / 2);
    case Ease::OutSine: return std::sin(x * kPi / 2);
    case Ease::InOutSine: return -(std::cos(kPi * x) - 1) / 2;
    case Ease::InQuad: return In(x, 2);
    case Ease::OutQuad: return Out(x, 2);
    case Ease::InOutQuad: return InOut(x, 2);
    case Ease::InCubic: return In(x, 3);
    case Ease::OutCubic: return Out(x, 3);
    case Ease::InOutCubic: return InOut(x, 3);
    case Ease::InQuart: return In(x, 4);
    case Ease::OutQuart: return Out(x, 4);
    case Ease::InOutQuart: return InOut(x, 4);
    case Ease::InQuint: return In(x, 5);
    case Ease::OutQuint: return Out(x, 5);
    case Ease::InOutQuint: return InOut(x, 5);
    // At x = 0 this would give 2^-10, about 0.001, so the exact 0 at the start comes from
    // ApplyEase, not from the formula.
    case Ease::InExpo: return std::pow(2, 10 * x - 10);
    case Ease::OutExpo: return 1 - std::pow(2, -10 * x);
    case Ease::InOutExpo: return x < 0.5 ? std::pow(2, 20 * x - 10) / 2 : (2 - std::pow(2, -20 * x + 10)) / 2;
    case Ease::InCirc: return 1 - std::sqrt(1 - x * x);
    case Ease::OutCirc: return std::sqrt(1 - (x - 1) * (x - 1));
    case Ease::InOutCirc:
      return x < 0.5 ? (1 - std::sqrt(1 - 4 * x * x)) / 2 : (std::sqrt(1 - std::pow(-2 * x + 2, 2)) + 1) / 2;
    // The squared term wins at first and pulls the curve below 0: at x = 0.5 it is 2.70158 * 0.125
    // - 1.70158 * 0.25, about -0.088.
    case Ease::InBack: return (kBackOvershoot + 1) * x * x * x - kBackOvershoot * x * x;
    case Ease::OutBack: {
      const double y = x - 1;
      return 1 + (kBackOvershoot + 1) * y * y * y + kBackOvershoot * y * y;
    }
    case Ease::InOutBack: {
      constexpr double c = kBackInOutOvershoot;
      return x < 0.5 ? std::pow(2 * x, 2) * ((c + 1) * 2 * x - c) / 2
                     : (std::pow(2 * x - 2, 2) * ((c + 1) * (2 * x - 2) + c) + 2) / 2;
    }
    case Ease::InElastic: return -std::pow(2, 10 * x - 10) * std::sin((10 * x - 10.75) * kElasticFrequency);
    case Ease::OutElastic: return std::pow(2, -10 * x) * std::sin((10 * x - 0.75) * kElasticFrequency) + 1;
    case Ease::InOutElastic: {
      const double wave = std::sin((20 * x - 11.125) * kElasticInOutFrequency);
      return x < 0.5 ? -(std::pow(2, 20 * x - 10) * wave) / 2 : std::pow(2, -20 * x + 10) * wave / 2 + 1;
    }
    case Ease::InBounce: return 1 - OutBounce(1 - x);
    case Ease::OutBounce: return OutBounce(x);
    case Ease::InOutBounce: return x < 0.5 ? (1 - OutBounce(1 - 2 * x)) / 2 : (1 + OutBounce(2 * x - 1)) / 2;
  }
  // Reached only by a value that names no enumerator, which then behaves as Linear.
  return x;
}

}  // namespace

float ApplyEase(Ease ease, float progress) {
  // Written as a negation so that NaN progress gives 0 instead of reaching the formulas.
  if (!(progress > 0)) return 0;
  if (progress >= 1) return 1;
  return static_cast<float>(Evaluate(ease, progress));
}

}  // namespace engine
