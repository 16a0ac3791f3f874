/*
 * Compares two names in step, taking digit runs as whole numbers and other characters one at a
 * time by byte value.
 */
#include "engine/data/natural_order.h"

#include <cctype>

namespace engine {

namespace {

bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

// The run of digits starting at `at`, without its leading zeros; moves `at` past the run.
std::string_view DigitRun(std::string_view text, std::size_t& at) {
  const std::size_t start = at;
  while (at < text.size() && IsDigit(text[at])) ++at;
  std::string_view run = text.substr(start, at - start);
  while (run.size() > 1 && run.front() == '0') run.remove_prefix(1);
  return run;
}

}  // namespace

bool NaturalLess(std::string_view a, std::string_view b) {
  std::size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    if (IsDigit(a[i]) && IsDigit(b[j])) {
      const std::string_view x = DigitRun(a, i);
      const std::string_view y = DigitRun(b, j);
      // With leading zeros gone, the longer run is the larger number ("9" before "10"), and equal
      // lengths compare as text, so a run of any length works without overflow.
      if (x.size() != y.size()) return x.size() < y.size();
      if (x != y) return x < y;
    } else {
      if (a[i] != b[j]) return static_cast<unsigned char>(a[i]) < static_cast<unsigned char>(b[j]);
      ++i;
      ++j;
    }
  }
  // The name that ran out first sorts first, as "Level" before "Level_2".
  if (i < a.size() || j < b.size()) return j < b.size();
  return a < b;
}

}  // namespace engine
