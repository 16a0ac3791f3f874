/*
 * Trims and upper-cases text by fixed ASCII rules, independent of the device's locale.
 */
#include "game/services/remote_text.h"

#include <algorithm>

namespace Halvork {

namespace {
constexpr std::string_view kBlanks = " \t\n\r\f\v";
}  // namespace

std::string_view TrimBlanks(std::string_view text) {
  const auto first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(kBlanks);
  // For "  a b " first is 2 and last is 4, so three characters remain: "a b". The view shares the
  // caller's buffer and must not outlive it.
  return text.substr(first, last - first + 1);
}

std::string ToUpperAscii(std::string_view text) {
  std::string upper(text);
  std::transform(upper.begin(), upper.end(), upper.begin(),
                 [](char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; });
  return upper;
}

}  // namespace Halvork
