/*
 * Works out the culture of a configured language by trying one source of a culture code after
 * another, and falls back on a fixed table from language names to codes. The outcome is stored in
 * culture_, so later calls skip the whole search.
 */
#include "framework/localization/language.h"

#include <array>
#include <utility>

#include "framework/metadata/system_locale_provider.h"

namespace Tessarin::Localization {

namespace {

constexpr std::array<std::pair<std::string_view, std::string_view>, 24> kCultureTable = {{
    {"English", "en-US"}, {"Arabic", "ar-SA"}, {"ChineseSimplified", "zh-CN"}, {"ChineseTraditional", "zh-HK"},
    {"Danish", "da-DK"}, {"Dutch", "nl-NL"}, {"Finnish", "fi-FI"}, {"French", "fr-FR"},
    {"German", "de-DE"}, {"Hindi", "hi-IN"}, {"Indonesian", "id-ID"}, {"Italian", "it-IT"},
    {"Japanese", "ja-JP"}, {"Korean", "ko-KR"}, {"Malay", "ms-MY"}, {"Norwegian", "nb-NO"},
    {"Polish", "pl-PL"}, {"Portuguese", "pt-PT"}, {"Russian", "ru-RU"}, {"Spanish", "es-ES"},
    {"Swedish", "sv-SE"}, {"Thai", "th-TH"}, {"Turkish", "tr-TR"}, {"Vietnamese", "vi-VN"},
}};

}  // namespace

std::optional<std::string_view> Language::TableCultureName(std::string_view languageName) {
  for (const auto& [language, culture] : kCultureTable) {
    // The comparison is exact, so "German" gives "de-DE" while "german" gives nothing.
    if (language == languageName) return culture;
  }
  return std::nullopt;
}

const Metadata::CultureInfo& Language::CultureInfo() const {
  if (culture_) return *culture_;
  std::string code = cultureInfoName.empty() ? Metadata::SystemLocaleProvider::CultureInfo().Name() : cultureInfoName;
  if (code.empty()) {
    // Reached only if both cultureInfoName and the device culture's name are empty.
    if (const auto table = TableCultureName(name)) code = *table;
  }
  const auto found = code.empty() ? std::nullopt : Metadata::CultureInfo::Find(code);
  // From here on, changes to name or cultureInfoName no longer affect the result.
  culture_ = found.value_or(Metadata::CultureInfo::InvariantCulture());
  return *culture_;
}

}  // namespace Tessarin::Localization
