#pragma once

#include <span>
#include <string>
#include <string_view>

#include "framework/json/enum_names.h"

namespace Tessarin::Utility {

enum class TextCaseFormat { Raw = 0, UpperCase = 1, LowerCase = 2, SentenceCase = 3, TitleCase = 4 };

inline constexpr Serialization::Json::EnumName<TextCaseFormat> kTextCaseFormatNames[] = {
    {TextCaseFormat::Raw, "Raw"},
    {TextCaseFormat::UpperCase, "UpperCase"},
    {TextCaseFormat::LowerCase, "LowerCase"},
    {TextCaseFormat::SentenceCase, "SentenceCase"},
    {TextCaseFormat::TitleCase, "TitleCase"}};
constexpr std::span<const Serialization::Json::EnumName<TextCaseFormat>> JsonEnumNames(TextCaseFormat) {
  return kTextCaseFormatNames;
}

// Letter case and right-to-left text, on UTF-8.
class TextUtility {
 public:
  // The text in `format`, with the case rules of `locale` (a culture or ICU locale name such as
  // "tr-TR" or "tr_TR"; empty for the root rules). A format outside the enumeration is an
  // ArgumentException "Unsupported TextCaseFormat".
  static std::string ToCase(std::string_view text, TextCaseFormat format, std::string_view locale = {});
  // The first letter of each sentence upper case, every other letter lower case.
  static std::string ToSentenceCase(std::string_view text);
  // The first letter of each word upper case; the other letters as they are.
  static std::string ToTitleCase(std::string_view text);
  // Whether the texts are equal when ASCII letters are compared without their case.
  static bool EqualsIgnoringCase(std::string_view a, std::string_view b);

  // Whether the character's bidirectional category is R or AL.
  static bool IsCharacterRAndAlCat(char32_t character);
  // Whether any character is right-to-left. Malformed UTF-8 logs an error with a dump of the
  // bytes and gives false.
  static bool IsAnyCharacterRightToLeft(std::string_view text);
  // The logical text reordered for display, each line on its own (BidiText::LogicalToVisual).
  static std::string GetNonWrappedVisualStringFromBdiString(std::string_view text);
};

}  // namespace Tessarin::Utility
