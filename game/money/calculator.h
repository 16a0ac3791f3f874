#pragma once

#include <array>
#include <functional>
#include <string>

#include "engine/core/color.h"
#include "engine/core/coroutine.h"

// The game's money arithmetic. All money is single-precision float in currency units.
class Calculator {
 public:
  // The fifteen units bills and coins exist in, largest first; the last five are coins.
  static constexpr std::array<float, 15> moneyUnits = {2000, 1000, 500, 200, 100, 50,   20,  10,
                                                       5,    1,    0.5f, 0.25f, 0.1f, 0.05f, 0.01f};

  // Nearest cent, exact halves toward minus infinity, in single precision.
  static float CorrectRounding(float value);
  // The rest to pay, cent-rounded; negative when overpaid. Formed from the scaled values.
  static float CalculateDifference(float itemCost, float payedValue);
  static std::string MoneyTextForUI(float value);
  // The number as it stands: no currency sign, no thousands separator, no exponent, no trailing
  // zeros, never "-0".
  static std::string PlainNumberText(float value);
  static std::string DollarString();
  // An amount as the screens show money: the green dollar sign and the money text.
  static std::string DollarText(float value);
  static engine::Color GreenColor();
  static std::string ColorToHex(const engine::Color& colour);
  static int CalculatePoolAmountForUnit(float topValue, int moneyUnitIndex);

  // The steps of `step` that a count over `distance` takes: at least one, as many as reach the
  // end, whatever the size of the values counted (a float step can be too small to change a
  // large running value, so counts go by this number, not by the running value). 0 when there
  // is nothing to count; 1 when the distance or the step is not a finite positive number.
  static int CountSteps(float distance, float step);

  // Counts a displayed number up from oldValue to newValue, one step a frame, in at most
  // `CountSteps` frames; start it on a behaviour. Every callback is optional.
  static engine::Coroutine UpdateHigher(float newValue, float oldValue, float minDecreaseValue,
                                        std::function<void(float)> UpdateTxt, std::function<void()> UpdateColor,
                                        std::function<void(float)> PriceTag);

 private:
  static float RoundScaled(float scaledByHundred);
};
