/*
 * Shortens large whole numbers for display by cutting their decimal text, so no rounding takes
 * place. The floating-point overload brings its value into the 64-bit range and passes it to the
 * integer one.
 */
#include "game/tools/extentions/integer_extensions.h"

#include <cmath>
#include <limits>

namespace FeskTools::Extentions {

std::string IntegerExtensions::LargeIntToString(std::int64_t value) {
  const std::string text = std::to_string(value);
  const std::size_t n = text.size();
  if (n < 4) return text;
  struct Band {
    std::size_t maxLength;
    std::size_t cut;
    char letter;
  };
  // The first band long enough for the text wins, so the bands must stay in ascending order;
  // longer texts keep the Q defaults.
  static constexpr Band kBands[] = {{6, 3, 'K'}, {9, 6, 'M'}, {12, 9, 'B'}, {15, 12, 'T'}};
  std::size_t cut = 15;
  char letter = 'Q';
  for (const Band& band : kBands) {
    if (n <= band.maxLength) {
      cut = band.cut;
      letter = band.letter;
      break;
    }
  }
  // 12345 has five characters, so K applies with a cut of 3: "12", ".", "34" and "K" give
  // "12.34K".
  return text.substr(0, n - cut) + "." + text.substr(n - cut, 2) + letter;
}

std::string IntegerExtensions::LargeIntToString(double value) {
  using Limits = std::numeric_limits<std::int64_t>;
  // NaN compares false with both limits and would reach the cast, whose result is then undefined.
  if (std::isnan(value)) return LargeIntToString(std::int64_t{0});
  // 2^63 is exactly representable; anything at or beyond it saturates.
  if (value >= 9223372036854775808.0) return LargeIntToString(Limits::max());
  if (value <= -9223372036854775808.0) return LargeIntToString(Limits::min());
  return LargeIntToString(static_cast<std::int64_t>(value));
}

}  // namespace FeskTools::Extentions
