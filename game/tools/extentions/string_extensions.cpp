/*
 * Turns text into plainer or decorated strings: one path strips accents through ICU, the other
 * appends an English ordinal ending to a number. Both build a new string and keep no state.
 */
#include "game/tools/extentions/string_extensions.h"

#include <stdexcept>

#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

namespace FeskTools::Extentions {

std::string StringExtensions::RemoveDiacritics(std::string_view text) {
  UErrorCode status = U_ZERO_ERROR;
  const icu::Normalizer2* nfd = icu::Normalizer2::getNFDInstance(status);
  if (U_FAILURE(status)) throw std::runtime_error(std::string("Unicode decomposition is unavailable: ") + u_errorName(status));
  const icu::UnicodeString decomposed =
      nfd->normalize(icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size()))), status);
  if (U_FAILURE(status)) throw std::runtime_error(std::string("the text cannot be decomposed: ") + u_errorName(status));
  icu::UnicodeString kept;
  // Steps by code point, not by UTF-16 unit, so a character stored as a surrogate pair is
  // classified whole.
  for (int32_t i = 0; i < decomposed.length(); i = decomposed.moveIndex32(i, 1)) {
    const UChar32 c = decomposed.char32At(i);
    if (u_charType(c) == U_NON_SPACING_MARK) continue;
    // U+0131 has no decomposition, so normalizing leaves it as it is and it needs this explicit
    // mapping.
    kept.append(c == 0x0131 ? UChar32{'i'} : c);
  }
  std::string result;
  kept.toUTF8String(result);
  return result;
}

std::string StringExtensions::GetOrdinalSuffix(int num) {
  std::string text = std::to_string(num);
  const std::string_view view = text;
  // Must come before the switch: 112 ends in 2 and would otherwise become "112nd".
  if (view.ends_with("11") || view.ends_with("12") || view.ends_with("13")) return text + "th";
  switch (view.back()) {
    case '1':
      return text + "st";
    case '2':
      return text + "nd";
    case '3':
      return text + "rd";
    default:
      return text + "th";
  }
}

}  // namespace FeskTools::Extentions
