/*
 * Pins down how large integers and floating values are shortened to text with two decimals and a
 * suffix.
 */
#include <gtest/gtest.h>

#include <limits>

#include "game/tools/extentions/integer_extensions.h"

using FeskTools::Extentions::IntegerExtensions;

TEST(IntegerExtensionsTest, LargeNumbersAreCutNotRounded) {
  const struct {
    std::int64_t value;
    const char* text;
  } cases[] = {
      {999, "999"},          {1234, "1.23K"},          {123456, "123.45K"},   {1234567, "1.23M"},
      {-1000, "-1.00K"},     {1999999999, "1.99B"},    {1000000000000, "1.00T"},
      {1234567890123456, "1.23Q"}, {std::numeric_limits<std::int64_t>::max(), "9223.37Q"},
  };
  // Digits are cut towards zero: 1999999999 stays 1.99B where rounding would show 2.00B.
  for (const auto& c : cases) EXPECT_EQ(IntegerExtensions::LargeIntToString(c.value), c.text) << c.value;
}

TEST(IntegerExtensionsTest, FloatingValuesBeyondTheRangeSaturate) {
  // Converting an out-of-range double to an integer is undefined in C++, so the value must be
  // clamped first.
  EXPECT_EQ(IntegerExtensions::LargeIntToString(1e30), "9223.37Q");
  EXPECT_EQ(IntegerExtensions::LargeIntToString(-1e30), "-9223.37Q");
  EXPECT_EQ(IntegerExtensions::LargeIntToString(12345.0), "12.34K");
}
