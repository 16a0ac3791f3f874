/*
 * Pins the arithmetic and text rules for amounts of money in single precision: where a cent
 * rounds, how an amount is printed, and how a shown value counts up to a new one. The first tests
 * call static functions over tables of inputs and compare floats exactly, so a change of precision
 * or of the order of operations shows up. The later ones run the count-up as a coroutine on a host
 * object, step the frames by hand, and read back what its three callbacks recorded.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "game/money/calculator.h"
#include "tests/support/engine_fixture.h"

namespace {

struct RoundingCase {
  float value;
  float expected;
  const char* why;
};

// Ties go toward minus infinity, not toward zero: -0.125 scales to -12.5 and drops to -13, giving
// -0.13, while 0.125 scales to 12.5 and drops to 12. The comparison is exact, so the result must
// be the very float nearest to the cent value.
TEST(CalculatorTest, CentRoundingSendsExactHalvesDownInSinglePrecision) {
  const RoundingCase cases[] = {
      {0.125f, 0.12f, "exact half goes down"},
      {0.375f, 0.37f, "exact half goes down"},
      {-0.125f, -0.13f, "negative half goes toward minus infinity"},
      {0.126f, 0.13f, "above half goes up"},
      {0.124f, 0.12f, "below half goes down"},
      {19.99f, 19.99f, "a cent value is unchanged"},
      {7.995f, 7.99f, "7.995 is stored below the half"},
      {0.035f, 0.03f, "x100 lands exactly on 3.5 in single precision (double would give 0.04)"},
      {0.0f, 0.0f, "zero"},
  };
  for (const auto& c : cases) EXPECT_EQ(Calculator::CorrectRounding(c.value), c.expected) << c.value << ": " << c.why;
}

// Both amounts are scaled to cents before they are subtracted, and the half-down rule is applied
// to the result. For 0.045 and 0.04 the products round to 4.5 and 4; the difference is an exact
// half, which goes down to 0.
TEST(CalculatorTest, DifferenceIsFormedFromTheScaledValues) {
  const struct {
    float cost, paid, expected;
  } cases[] = {
      {10, 2.5f, 7.5f},
      {2.5f, 10, -7.5f},
      {5, 5, 0},
      {19.99f, 20, -0.01f},
      {0.045f, 0.04f, 0.0f},  // a fused multiply-add would keep the excess and give 0.01
      {1.003f, 1.0f, 0.0f},   // within half a cent above zero counts as paid
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Calculator::CalculateDifference(c.cost, c.paid), c.expected) << c.cost << " - " << c.paid;
  }
  // EXPECT_EQ holds 0.0 and -0.0 equal, so the sign of a zero difference needs its own check.
  EXPECT_FALSE(std::signbit(Calculator::CalculateDifference(5, 5)));
}

TEST(CalculatorTest, MoneyTextIsPlainUpToTenThousandThenShort) {
  const struct {
    float value;
    const char* text;
  } cases[] = {
      {12.5f, "12.5"},   {3, "3"},           {0.1f, "0.1"},         {0.05f, "0.05"},
      {10000, "10000"},  {10000.5f, "10.00K"}, {12345.6f, "12.34K"}, {-0.001f, "0"},
      {9999.99f, "9999.99"}, {10000.004f, "10000"}, {10001, "10.00K"}, {-0.0f, "0"},
      {-2.5f, "-2.5"},   {1e17f, "99.99Q"}, {1e20f, "9223.37Q"}, {-1e20f, "-100000002004087734272"},
  };
  for (const auto& c : cases) EXPECT_EQ(Calculator::MoneyTextForUI(c.value), c.text) << c.value;
}

TEST(CalculatorTest, PlainNumbersAreNeitherRoundedNorShortened) {
  const struct {
    float value;
    const char* text;
  } cases[] = {{899.9f, "899.9"}, {3, "3"}, {0.125f, "0.125"}, {25000, "25000"}, {-0.0f, "0"}, {-1.5f, "-1.5"}};
  for (const auto& c : cases) EXPECT_EQ(Calculator::PlainNumberText(c.value), c.text) << c.value;
}

TEST(CalculatorTest, ColoursAndPoolSizes) {
  EXPECT_EQ(Calculator::DollarString(), "<color=#00C800>$</color>");
  EXPECT_EQ(Calculator::CalculatePoolAmountForUnit(47.5f, 9), 50);
  EXPECT_EQ(Calculator::CalculatePoolAmountForUnit(47.5f, 0), 3);
  // The table has fifteen units, so its last five start at index 10. A unit added or removed
  // shifts this index, and code that tells coins from bills by position depends on it.
  EXPECT_EQ(Calculator::moneyUnits.size() - 5, 10u);  // the first coin
  EXPECT_EQ(Calculator::moneyUnits[10], 0.5f);
}

// The callbacks write into the fixture's own lists, which outlive the coroutine's frames. The
// lists grow across calls of Run, so a test that counts up twice clears them in between.
class UpdateHigherTest : public testing_support::EngineTest {
 protected:
  engine::Behaviour* host = engine::GameObject::Create("host")->AddComponent<engine::Behaviour>();
  std::vector<float> shown;
  std::vector<float> tags;
  int colours = 0;

  void Run(float newValue, float oldValue, float minStep) {
    host->StartCoroutine(Calculator::UpdateHigher(
        newValue, oldValue, minStep, [this](float v) { shown.push_back(v); }, [this] { ++colours; },
        [this](float v) { tags.push_back(v); }));
  }
};

TEST_F(UpdateHigherTest, CountsUpOneStepAFrameAndEndsOnTheTarget) {
  Run(100, 0, 1);
  // Starting the coroutine already shows the first value, before any frame is stepped: 100 / 25
  // gives a step of 4.
  EXPECT_EQ(shown, std::vector<float>{4});
  driver.Step(30);
  ASSERT_EQ(shown.size(), 26u);  // 25 steps of 4, then the target
  EXPECT_EQ(shown[24], 100);
  EXPECT_EQ(shown.back(), 100);
  // The colour callback goes with the 25 steps and not with the closing call that sets the target;
  // the tag callback fires once, at the end.
  EXPECT_EQ(colours, 25);
  EXPECT_EQ(tags, std::vector<float>{100});
}

TEST_F(UpdateHigherTest, EndsAtOnceWhenNothingIsToCountAndNeverStepsByZero) {
  Run(5, 10, 0);
  EXPECT_EQ(shown, std::vector<float>{5});
  EXPECT_EQ(tags, std::vector<float>{5});
  shown.clear();
  tags.clear();
  Run(0.05f, 0, 0);  // floor(0.05 / 25) is 0: the step is one cent
  driver.Step(10);
  EXPECT_EQ(tags, std::vector<float>{0.05f});
  EXPECT_LE(shown.size(), 7u);
}

TEST_F(UpdateHigherTest, EndsWithinItsStepsHoweverLargeTheValues) {
  const struct {
    float newValue, oldValue, minStep;
    int frames;  // at most, as many as steps of the float step reach the target
  } cases[] = {
      {262144.0625f, 262144, 0, 7},  // adding a cent does not change a float this large
      {1e7f + 1, 1e7f, 0, 101},
      {3e38f, 0, 0, 25},
      {std::numeric_limits<float>::infinity(), 0, 0, 1},
  };
  // The loop bounds the work from both sides: a count-up may show no more than its steps plus the
  // target, yet has to show at least one step before it. At 262144 neighbouring floats are 0.03125
  // apart, so a loop that waited for the sum to reach the target by adding 0.01 would never end.
  for (const auto& c : cases) {
    shown.clear();
    tags.clear();
    Run(c.newValue, c.oldValue, c.minStep);
    driver.Step(c.frames);
    EXPECT_EQ(tags, std::vector<float>{c.newValue}) << c.newValue;
    EXPECT_LE(shown.size(), static_cast<std::size_t>(c.frames) + 1) << c.newValue;
    EXPECT_GT(shown.size(), 1u) << c.newValue;
  }
  EXPECT_EQ(Calculator::CountSteps(0, 1), 0);
  EXPECT_EQ(Calculator::CountSteps(-3, 1), 0);
  // Every comparison with NaN is false, so a NaN distance has to be caught explicitly to give 0
  // steps. A step of zero gives a single step in place of a division by zero.
  EXPECT_EQ(Calculator::CountSteps(std::nanf(""), 1), 0);
  EXPECT_EQ(Calculator::CountSteps(1, 0), 1);
}

}  // namespace
