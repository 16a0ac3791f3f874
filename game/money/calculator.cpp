/*
 * Rounds money to cents, turns it into screen text and counts displayed numbers up. Rounding works
 * on values scaled by 100, and the text methods round first, so what is shown matches the rounded
 * arithmetic. UpdateHigher fixes its number of frames through CountSteps before it starts.
 */
#include "game/money/calculator.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

#include "game/tools/extentions/integer_extensions.h"

float Calculator::RoundScaled(float a) {
  // The parity of the doubled, raised value picks the direction: 12.5 gives 25, odd, so down to
  // 12; 12.7 gives 26, even, so up to 13; -12.5 gives -25, so down to -13.
  const float twice = std::ceil(2.0f * a);
  const float r = std::fmod(twice, 2.0f) == 0.0f ? std::ceil(a) : std::floor(a);
  return r / 100.0f;
}

float Calculator::CorrectRounding(float value) { return RoundScaled(value * 100.0f); }

float Calculator::CalculateDifference(float itemCost, float payedValue) {
  const float cost = itemCost * 100.0f;
  const float paid = payedValue * 100.0f;
  return RoundScaled(cost - paid);
}

std::string Calculator::MoneyTextForUI(float value) {
  const float r = CorrectRounding(value);
  // Above 10000 the cents are dropped before shortening; exactly 10000 still takes the plain form.
  if (r > 10000.0f) return FeskTools::Extentions::IntegerExtensions::LargeIntToString(std::floor(static_cast<double>(r)));
  return PlainNumberText(r);
}

std::string Calculator::PlainNumberText(float value) {
  if (value == 0.0f) value = 0.0f;  // never "-0"
  char text[64];
  // Fixed notation with the shortest digits that read back as the same float.
  const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed);
  return std::string(text, result.ptr);
}

engine::Color Calculator::GreenColor() { return {0.0f, 200.0f / 255.0f, 0.0f, 1.0f}; }

std::string Calculator::ColorToHex(const engine::Color& colour) {
  auto byte = [](float channel) {
    const float clamped = channel < 0 ? 0 : (channel > 1 ? 1 : channel);
    return static_cast<unsigned>(std::lround(clamped * 255.0f));
  };
  char text[8];
  // The green 200 / 255 becomes C8, so GreenColor gives "00C800"; six digits and the terminator
  // fit the buffer.
  std::snprintf(text, sizeof text, "%02X%02X%02X", byte(colour.r), byte(colour.g), byte(colour.b));
  return text;
}

std::string Calculator::DollarString() { return "<color=#" + ColorToHex(GreenColor()) + ">$</color>"; }

std::string Calculator::DollarText(float value) { return DollarString() + MoneyTextForUI(value); }

int Calculator::CalculatePoolAmountForUnit(float topValue, int moneyUnitIndex) {
  // A top value of 100 at index 5 (unit 50) gives 2 + 3 = 5. An index outside the table makes `at`
  // throw.
  return static_cast<int>(std::floor(topValue / moneyUnits.at(static_cast<std::size_t>(moneyUnitIndex)))) + 3;
}

int Calculator::CountSteps(float distance, float step) {
  if (!(distance > 0)) return 0;
  if (!std::isfinite(distance) || !(step > 0) || !std::isfinite(step)) return 1;
  const double steps = std::ceil(static_cast<double>(distance) / static_cast<double>(step));
  // Capped because converting a double beyond the int range is undefined.
  return static_cast<int>(std::min(steps, static_cast<double>(std::numeric_limits<int>::max())));
}

engine::Coroutine Calculator::UpdateHigher(float newValue, float oldValue, float minDecreaseValue,
                                           std::function<void(float)> UpdateTxt, std::function<void()> UpdateColor,
                                           std::function<void(float)> PriceTag) {
  // Counting from 0 to 110 gives floor(4.4) = 4 and 28 steps, if the minimum is no larger.
  float step = std::floor((newValue - oldValue) / 25.0f);
  if (minDecreaseValue > step) step = minDecreaseValue;
  // A step of zero (or less) would never reach the target.
  if (!(step >= 0.01f)) step = 0.01f;
  const int steps = CountSteps(newValue - oldValue, step);
  for (int i = 1; i <= steps; ++i) {
    // Computed from the step number in double, so rounding errors do not add up over the frames.
    const float running = static_cast<float>(static_cast<double>(oldValue) + static_cast<double>(step) * i);
    if (UpdateTxt) UpdateTxt(running);
    co_await engine::NextFrame();
    if (UpdateColor) UpdateColor();
    if (running >= newValue) break;
  }
  // The last step can overshoot (112 for a target of 110), so the exact target is shown at the
  // end, also when there was nothing to count.
  if (UpdateTxt) UpdateTxt(newValue);
  if (PriceTag) PriceTag(newValue);
}
