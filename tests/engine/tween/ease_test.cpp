/*
 * Checks ApplyEase at known points of each curve, at both ends, outside the 0 to 1 range, and for
 * symmetry between the In and Out forms. The table test compares single values with a small
 * tolerance, while the end checks ask for exact equality. Two tests walk the Ease enum by number,
 * so they depend on the order of its values.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/tween/ease.h"

using engine::ApplyEase;
using engine::Ease;

namespace {

struct EasePoint {
  Ease ease;
  float t;
  float expected;
};

class EaseAtKnownPoints : public ::testing::TestWithParam<EasePoint> {};

// The ease number and time are printed on failure because the curve has no readable name here.
TEST_P(EaseAtKnownPoints, MatchesTheCurve) {
  const EasePoint& p = GetParam();
  EXPECT_NEAR(ApplyEase(p.ease, p.t), p.expected, 1e-5f) << "ease #" << static_cast<int>(p.ease) << " at " << p.t;
}

// The values follow from the usual formulas: InOutQuad at 0.25 is 2 * 0.25 * 0.25 = 0.125, and
// InExpo at 0.5 is 2 to the power of -5 = 0.03125. OutBounce is sampled at three times because
// each lies in a different arc of the curve. Back and Elastic values may fall below 0 or rise
// above 1.
INSTANTIATE_TEST_SUITE_P(
    Penner, EaseAtKnownPoints,
    ::testing::Values(EasePoint{Ease::Linear, 0.3f, 0.3f}, EasePoint{Ease::InSine, 0.5f, 0.2928932f},
                      EasePoint{Ease::OutSine, 0.5f, 0.7071068f}, EasePoint{Ease::InOutSine, 0.25f, 0.1464466f},
                      EasePoint{Ease::InQuad, 0.5f, 0.25f}, EasePoint{Ease::OutQuad, 0.5f, 0.75f},
                      EasePoint{Ease::InOutQuad, 0.25f, 0.125f}, EasePoint{Ease::InOutQuad, 0.75f, 0.875f},
                      EasePoint{Ease::InCubic, 0.5f, 0.125f}, EasePoint{Ease::OutCubic, 0.5f, 0.875f},
                      EasePoint{Ease::InOutCubic, 0.25f, 0.0625f}, EasePoint{Ease::InQuart, 0.5f, 0.0625f},
                      EasePoint{Ease::OutQuart, 0.5f, 0.9375f}, EasePoint{Ease::InOutQuart, 0.25f, 0.03125f},
                      EasePoint{Ease::InQuint, 0.5f, 0.03125f}, EasePoint{Ease::OutQuint, 0.5f, 0.96875f},
                      EasePoint{Ease::InOutQuint, 0.25f, 0.015625f}, EasePoint{Ease::InExpo, 0.5f, 0.03125f},
                      EasePoint{Ease::OutExpo, 0.5f, 0.96875f}, EasePoint{Ease::InOutExpo, 0.25f, 0.015625f},
                      EasePoint{Ease::InCirc, 0.5f, 0.1339746f}, EasePoint{Ease::OutCirc, 0.5f, 0.8660254f},
                      EasePoint{Ease::InOutCirc, 0.25f, 0.0669873f}, EasePoint{Ease::InBack, 0.5f, -0.0876975f},
                      EasePoint{Ease::OutBack, 0.5f, 1.0876975f}, EasePoint{Ease::InOutBack, 0.25f, -0.0996818f},
                      EasePoint{Ease::InElastic, 0.5f, -0.015625f}, EasePoint{Ease::OutElastic, 0.5f, 1.015625f},
                      EasePoint{Ease::InOutElastic, 0.25f, 0.0119694f}, EasePoint{Ease::InBounce, 0.5f, 0.234375f},
                      EasePoint{Ease::OutBounce, 0.2f, 0.3025f}, EasePoint{Ease::OutBounce, 0.5f, 0.765625f},
                      EasePoint{Ease::OutBounce, 0.9f, 0.988125f}, EasePoint{Ease::InOutBounce, 0.25f, 0.1171875f}),
    [](const ::testing::TestParamInfo<EasePoint>& info) {
      // Test names may hold only letters, digits and underscores. The index keeps them unique,
      // since an ease such as InOutQuad appears more than once.
      return "ease" + std::to_string(static_cast<int>(info.param.ease)) + "_case" + std::to_string(info.index);
    });

TEST(Ease, EveryCurveStartsAtZeroAndEndsAtOneExactlyAndClampsItsInput) {
  // Runs from 0 to InOutBounce, so an ease added after that value would not be covered until this
  // bound is moved.
  for (int i = 0; i <= static_cast<int>(Ease::InOutBounce); ++i) {
    const auto ease = static_cast<Ease>(i);
    EXPECT_EQ(ApplyEase(ease, 0), 0.0f) << i;
    EXPECT_EQ(ApplyEase(ease, 1), 1.0f) << i;
    // Input below 0 counts as 0 and input above 1 counts as 1.
    EXPECT_EQ(ApplyEase(ease, -0.5f), 0.0f) << i;
    EXPECT_EQ(ApplyEase(ease, 2), 1.0f) << i;
  }
}

// Out is In played backwards: Out(t) = 1 - In(1 - t), for every family.
TEST(Ease, OutMirrorsInForEveryFamily) {
  // Relies on the enum listing each family as In, Out, InOut: a step of 3 reaches the next In, and
  // in + 1 is its Out. For the quadratic family at 0.1, Out is 1 - 0.9 * 0.9 = 0.19.
  for (int in = static_cast<int>(Ease::InSine); in <= static_cast<int>(Ease::InBounce); in += 3) {
    for (float t : {0.1f, 0.35f, 0.5f, 0.8f}) {
      EXPECT_NEAR(ApplyEase(static_cast<Ease>(in + 1), t), 1 - ApplyEase(static_cast<Ease>(in), 1 - t), 1e-5f)
          << "family starting at " << in << ", t = " << t;
    }
  }
}

}  // namespace
