#pragma once

#include <optional>
#include <string_view>

namespace platform::android {

// The languages the engine's player reports for the phone, in its own order.
enum class SystemLanguage {
  Afrikaans, Arabic, Basque, Belarusian, Bulgarian, Catalan, Chinese, Czech, Danish, Dutch, English,
  Estonian, Faroese, Finnish, French, German, Greek, Hebrew, Hungarian, Icelandic, Indonesian,
  Italian, Japanese, Korean, Latvian, Lithuanian, Norwegian, Polish, Portuguese, Romanian, Russian,
  SerboCroatian, Slovak, Slovenian, Spanish, Swedish, Thai, Turkish, Ukrainian, Vietnamese,
  ChineseSimplified, ChineseTraditional, Unknown,
};

// "English", "ChineseSimplified", ...; "Unknown" for a value outside the list.
std::string_view SystemLanguageName(SystemLanguage language);
// The language of that name (case matters); nothing for any other text.
std::optional<SystemLanguage> SystemLanguageNamed(std::string_view name);

// The language of an ISO 639 language code and an ISO 3166 country code as the phone's locale
// gives them ("he", "IL"), the way the player maps them: Chinese is Traditional for Taiwan, Hong
// Kong and Macau and Simplified otherwise; the former codes "iw" and "in" still count; a code
// outside the list is Unknown.
SystemLanguage SystemLanguageOfLocale(std::string_view language, std::string_view country);

// The phone's language, read from its default java.util.Locale; Unknown when the phone has no
// locale or the Java side cannot be reached (never throws).
SystemLanguage DeviceSystemLanguage();

}  // namespace platform::android
