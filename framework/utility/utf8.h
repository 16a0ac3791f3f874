#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace Tessarin::Utf8 {

inline constexpr char32_t kReplacementCharacter = 0xFFFD;
inline constexpr char32_t kInvalid = 0xFFFFFFFF;

// The code point that starts at text[at], advancing `at` past it. A malformed sequence (a stray
// continuation byte, an overlong form, an encoded surrogate, a value past U+10FFFF, a cut-off
// end) gives kInvalid and advances one byte.
char32_t Decode(std::string_view text, std::size_t& at);

// Appends the UTF-8 form of `codePoint`; surrogates and values past U+10FFFF append U+FFFD.
void Append(std::string& out, char32_t codePoint);

// Whether every sequence in `text` is well-formed UTF-8.
bool IsValid(std::string_view text);

}  // namespace Tessarin::Utf8
