/*
 * Trims the text to one word and compares it with "true", ignoring letter case.
 */
#include "crosspromo/webview/lenient_boolean.h"

#include <algorithm>
#include <cctype>

namespace Tessarin::CrossPromo {

bool ParseLenientBoolean(std::string_view text) {
  constexpr std::string_view kBlanks = " \t\r\n\v\f";
  const auto first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return false;
  // For " True " the first index is 1 and the last is 4, so 4 - 1 + 1 = 4 characters remain.
  const std::string_view word = text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
  constexpr std::string_view kTrue = "true";
  // Both ends are passed, so a shorter or longer word such as "tru" fails instead of overrunning.
  return std::equal(word.begin(), word.end(), kTrue.begin(), kTrue.end(),
                    [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
}

}  // namespace Tessarin::CrossPromo
