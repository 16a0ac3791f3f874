/*
 * Brings language and region codes into one spelling and accepts only those in ICU's ISO lists, so
 * that cultures and regions built from them compare equal.
 */
#include "framework/metadata/iso_codes.h"

#include <unicode/locid.h>

#include <algorithm>
#include <cctype>

namespace Tessarin::Metadata {

namespace {

std::string Cased(std::string_view code, bool upper) {
  std::string text(code);
  // The cast to unsigned char is needed because a negative char is undefined behaviour for toupper
  // and tolower.
  for (char& c : text) c = static_cast<char>(upper ? std::toupper(static_cast<unsigned char>(c)) : std::tolower(static_cast<unsigned char>(c)));
  return text;
}

bool Listed(const char* const* list, const std::string& code) {
  // ICU ends its lists with a null pointer, which stops the loop.
  for (; *list; ++list) {
    if (code == *list) return true;
  }
  return false;
}

}  // namespace

std::optional<std::string> CanonicalLanguageCode(std::string_view code) {
  std::string language = Cased(code, false);
  // Lower-casing comes first, so "IW" also becomes "he".
  if (language == "iw") language = "he";
  if (language == "in") language = "id";
  if (language == "ji") language = "yi";
  if (language.empty() || !Listed(icu::Locale::getISOLanguages(), language)) return std::nullopt;
  return language;
}

std::optional<std::string> CanonicalRegionCode(std::string_view code) {
  const std::string region = Cased(code, true);
  if (region.size() != 2 || !Listed(icu::Locale::getISOCountries(), region)) return std::nullopt;
  return region;
}

}  // namespace Tessarin::Metadata
