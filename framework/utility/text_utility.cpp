/*
 * Changes letter case and finds or reorders right-to-left text in UTF-8 strings. Upper and lower
 * case pass through ICU strings, where the locale counts and the length may change; sentence and
 * title case go through MapCodePoints one code point at a time, with flags carried from one
 * character to the next. Questions of direction go to BidiText.
 */
#include "framework/utility/text_utility.h"

#include <unicode/locid.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <cctype>

#include "framework/logging/log.h"
#include "framework/utility/bidi_text.h"
#include "framework/utility/errors.h"
#include "framework/utility/utf8.h"

namespace Tessarin::Utility {

namespace {

std::string FromUnicode(const icu::UnicodeString& text) {
  std::string out;
  text.toUTF8String(out);
  return out;
}

// Malformed bytes come out as U+FFFD here, whereas MapCodePoints copies them through.
icu::UnicodeString ToUnicode(std::string_view text) {
  return icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
}

// Decode moves `i` past what it read, so `start` marks a malformed sequence, which is copied
// unchanged and never reaches `map`.
template <class Map>
std::string MapCodePoints(std::string_view text, Map&& map) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t start = i;
    const char32_t c = Utf8::Decode(text, i);
    if (c == Utf8::kInvalid) {
      out.append(text.substr(start, i - start));
      continue;
    }
    Utf8::Append(out, map(c));
  }
  return out;
}

bool EndsSentence(char32_t c) { return c == '.' || c == '!' || c == '?'; }

}  // namespace

std::string TextUtility::ToCase(std::string_view text, TextCaseFormat format, std::string_view locale) {
  // The copy gives ICU a terminated string and lets "tr-TR" become "tr_TR".
  std::string name(locale);
  std::replace(name.begin(), name.end(), '-', '_');
  const icu::Locale rules = name.empty() ? icu::Locale::getRoot() : icu::Locale(name.c_str());
  switch (format) {
    case TextCaseFormat::Raw: return std::string(text);
    case TextCaseFormat::UpperCase: return FromUnicode(ToUnicode(text).toUpper(rules));
    case TextCaseFormat::LowerCase: return FromUnicode(ToUnicode(text).toLower(rules));
    case TextCaseFormat::SentenceCase: return ToSentenceCase(text);
    case TextCaseFormat::TitleCase: return ToTitleCase(text);
  }
  throw ArgumentException("Unsupported TextCaseFormat", "format");
}

std::string TextUtility::ToSentenceCase(std::string_view text) {
  bool sentenceStart = true;
  bool afterEnd = false;
  return MapCodePoints(text, [&](char32_t c) -> char32_t {
    if (u_isalpha(c)) {
      const char32_t mapped = sentenceStart ? u_toupper(c) : u_tolower(c);
      sentenceStart = afterEnd = false;
      return mapped;
    }
    if (EndsSentence(c)) {
      afterEnd = true;
    } else if (afterEnd && u_isspace(c)) {
      sentenceStart = true;
    } else if (!u_isspace(c)) {
      // A digit or closing quote right after the mark cancels it, but a pending `sentenceStart`
      // stays: "2 CATS" gives "2 Cats".
      afterEnd = false;
    }
    return c;
  });
}

std::string TextUtility::ToTitleCase(std::string_view text) {
  bool wordStart = true;
  return MapCodePoints(text, [&](char32_t c) -> char32_t {
    if (u_isspace(c)) {
      wordStart = true;
      return c;
    }
    // A digit or quote uses up the word start, so "2nd mcCoy" gives "2nd McCoy".
    const char32_t mapped = wordStart && u_isalpha(c) ? u_totitle(c) : c;
    wordStart = false;
    return mapped;
  });
}

bool TextUtility::IsCharacterRAndAlCat(char32_t character) { return BidiText::IsStrongRightToLeft(character); }

// The first right-to-left character ends the scan, so only malformed bytes ahead of it are
// reported.
bool TextUtility::IsAnyCharacterRightToLeft(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t start = i;
    const char32_t c = Utf8::Decode(text, i);
    if (c == Utf8::kInvalid) {
      static constexpr char kHex[] = "0123456789abcdef";
      std::string dump;
      for (unsigned char byte : text) {
        if (!dump.empty()) dump += ' ';
        dump += kHex[byte >> 4];
        dump += kHex[byte & 0xF];
      }
      Log::Error("Exception in Right-To-Left text validation.\nOriginal string:\n" + std::string(text) +
                 "\nHex string dump:\n" + dump + "\nInner exception:\nmalformed UTF-8 at byte " + std::to_string(start));
      return false;
    }
    if (IsCharacterRAndAlCat(c)) return true;
  }
  return false;
}

std::string TextUtility::GetNonWrappedVisualStringFromBdiString(std::string_view text) {
  return BidiText::LogicalToVisual(text);
}

bool TextUtility::EqualsIgnoringCase(std::string_view a, std::string_view b) {
  // Texts of different length compare unequal. The casts matter where char is signed: tolower is
  // undefined for negative values other than EOF.
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
  });
}

}  // namespace Tessarin::Utility
