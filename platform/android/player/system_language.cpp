/*
 * Maps the phone's locale to one of the player's languages, and languages to their names and back.
 * DeviceSystemLanguage reads the two codes from Java and leaves the decision to
 * SystemLanguageOfLocale, which needs no Java and can be called with any codes. The name functions
 * rest on one table whose positions are the enum's values. Whatever cannot be read or matched as a
 * locale ends as Unknown.
 */
#include "platform/android/player/system_language.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <exception>
#include <optional>
#include <string>

#include "platform/android/bridge/java_bridge.h"

namespace platform::android {

namespace {

using L = SystemLanguage;

// Must keep the enum's order, with Unknown last: English is value 10 and so is its name's index. A
// missing entry would still compile, shifting the names after it and leaving an empty one at the
// end.
constexpr std::array<std::string_view, static_cast<int>(L::Unknown) + 1> kNames = {
    "Afrikaans", "Arabic", "Basque", "Belarusian", "Bulgarian", "Catalan", "Chinese", "Czech", "Danish",
    "Dutch", "English", "Estonian", "Faroese", "Finnish", "French", "German", "Greek", "Hebrew",
    "Hungarian", "Icelandic", "Indonesian", "Italian", "Japanese", "Korean", "Latvian", "Lithuanian",
    "Norwegian", "Polish", "Portuguese", "Romanian", "Russian", "SerboCroatian", "Slovak", "Slovenian",
    "Spanish", "Swedish", "Thai", "Turkish", "Ukrainian", "Vietnamese", "ChineseSimplified",
    "ChineseTraditional", "Unknown"};

// Several codes may lead to one language, as "no", "nb" and "nn" do. Chinese has no entry because
// its country has to be looked at too.
struct Code {
  std::string_view iso;
  SystemLanguage language;
};

// ISO 639-1 codes (and the former ones the phone may still report) of the listed languages.
constexpr Code kCodes[] = {
    {"af", L::Afrikaans}, {"ar", L::Arabic}, {"eu", L::Basque}, {"be", L::Belarusian}, {"bg", L::Bulgarian},
    {"ca", L::Catalan}, {"cs", L::Czech}, {"da", L::Danish}, {"nl", L::Dutch}, {"en", L::English},
    {"et", L::Estonian}, {"fo", L::Faroese}, {"fi", L::Finnish}, {"fr", L::French}, {"de", L::German},
    {"el", L::Greek}, {"he", L::Hebrew}, {"iw", L::Hebrew}, {"hu", L::Hungarian}, {"is", L::Icelandic},
    {"id", L::Indonesian}, {"in", L::Indonesian}, {"it", L::Italian}, {"ja", L::Japanese}, {"ko", L::Korean},
    {"lv", L::Latvian}, {"lt", L::Lithuanian}, {"no", L::Norwegian}, {"nb", L::Norwegian}, {"nn", L::Norwegian},
    {"pl", L::Polish}, {"pt", L::Portuguese}, {"ro", L::Romanian}, {"ru", L::Russian}, {"sh", L::SerboCroatian},
    {"sr", L::SerboCroatian}, {"hr", L::SerboCroatian}, {"bs", L::SerboCroatian}, {"sk", L::Slovak},
    {"sl", L::Slovenian}, {"es", L::Spanish}, {"sv", L::Swedish}, {"th", L::Thai}, {"tr", L::Turkish},
    {"uk", L::Ukrainian}, {"vi", L::Vietnamese},
};

// The lambda takes unsigned char because std::tolower is undefined for negative values, which a
// plain char can have outside ASCII.
std::string Lower(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

}  // namespace

std::string_view SystemLanguageName(SystemLanguage language) {
  // A negative value becomes a huge index here, so the single comparison below covers both ends of
  // the range.
  const auto index = static_cast<std::size_t>(language);
  return index < kNames.size() ? kNames[index] : kNames.back();
}

std::optional<SystemLanguage> SystemLanguageNamed(std::string_view name) {
  const auto found = std::find(kNames.begin(), kNames.end(), name);
  if (found == kNames.end()) return std::nullopt;
  // The position found is the enum value, which holds only while kNames and the enum agree.
  return static_cast<SystemLanguage>(found - kNames.begin());
}

// Letter case does not matter: "ZH" with "hk" is Traditional, and "zh" with an empty country is
// Simplified. The plain Chinese value is never returned. Codes are compared whole, so "fil" does
// not match "fi" and gives Unknown.
SystemLanguage SystemLanguageOfLocale(std::string_view language, std::string_view country) {
  const std::string code = Lower(language);
  if (code == "zh") {
    const std::string region = Lower(country);
    const bool traditional = region == "tw" || region == "hk" || region == "mo";
    return traditional ? L::ChineseTraditional : L::ChineseSimplified;
  }
  for (const Code& entry : kCodes) {
    if (entry.iso == code) return entry.language;
  }
  return L::Unknown;
}

SystemLanguage DeviceSystemLanguage() {
  // Declared outside the try so that the handler can release it as well; it is still empty there
  // if the class lookup failed.
  JavaObject locale;
  try {
    JavaClass javaClass("java.util.Locale");
    locale = javaClass.CallStatic<JavaObject>("getDefault");
    javaClass.Dispose();
    if (locale.isNull()) return L::Unknown;
    // Both codes are copied into C++ strings, so the mapping can run after the locale is released.
    // A missing language becomes empty text, which matches no code.
    const std::string language = locale.Call<std::optional<std::string>>("getLanguage").value_or("");
    const std::string country = locale.Call<std::optional<std::string>>("getCountry").value_or("");
    locale.Dispose();
    return SystemLanguageOfLocale(language, country);
  } catch (const std::exception&) {
    locale.Dispose();
    return L::Unknown;
  }
}

}  // namespace platform::android
