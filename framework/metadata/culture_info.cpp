/*
 * Turns culture names and ICU's default locale into CultureInfo values, with both parts checked by
 * the ISO code helpers.
 */
#include "framework/metadata/culture_info.h"

#include <unicode/locid.h>

#include "framework/metadata/iso_codes.h"

namespace Tessarin::Metadata {

std::optional<CultureInfo> CultureInfo::Find(std::string_view name) {
  const std::size_t separator = name.find_first_of("-_");
  const auto language = CanonicalLanguageCode(name.substr(0, separator));
  if (!language) return std::nullopt;
  if (separator == std::string_view::npos) return CultureInfo(*language, {});
  // Everything after the first separator must be a region, so "zh-Hant-TW" gives nothing.
  const auto region = CanonicalRegionCode(name.substr(separator + 1));
  if (!region) return std::nullopt;
  return CultureInfo(*language, *region);
}

CultureInfo CultureInfo::CurrentCulture() {
  const icu::Locale& locale = icu::Locale::getDefault();
  // Without a country the name is "de-", which Find rejects; the next line then tries the language
  // alone.
  if (auto culture = Find(std::string(locale.getLanguage()) + "-" + locale.getCountry())) return *culture;
  if (auto culture = Find(locale.getLanguage())) return *culture;
  return InvariantCulture();
}

std::string CultureInfo::Name() const { return region_.empty() ? language_ : language_ + "-" + region_; }

}  // namespace Tessarin::Metadata
