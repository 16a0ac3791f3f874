/*
 * Filters typed text one code point at a time, copying the original bytes of accepted characters.
 */
#include "game/screens/player_name.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

namespace PlayerName {

std::string Clean(std::string_view typed) {
  std::string clean;
  std::size_t characters = 0;
  const auto* bytes = reinterpret_cast<const uint8_t*>(typed.data());
  const auto length = static_cast<int32_t>(typed.size());
  int32_t i = 0;
  while (i < length && characters < kMaxCharacters) {
    const int32_t start = i;
    UChar32 c = 0;
    U8_NEXT(bytes, i, length, c);
    // U8_NEXT has already moved i past the bad or control character, so skipping it uses up none
    // of the limit.
    if (c < 0 || u_iscntrl(c)) continue;
    clean.append(typed.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(i - start)));
    ++characters;
  }
  return clean;
}

}  // namespace PlayerName
