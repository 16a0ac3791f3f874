#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "framework/localization/i_language.h"

namespace Tessarin::Localization {

// One language of the "localization" node. An unsupported language stays in the configuration
// but is never offered or activated.
class Language : public ILanguage {
 public:
  std::string name;
  bool isSupported = true;
  std::string translatedName;
  bool rightToLeft = false;
  // A culture code such as "en-US"; empty to take the device's culture.
  std::string cultureInfoName;

  const std::string& Name() const override { return name; }
  const std::string& TranslatedName() const override { return translatedName; }
  bool RightToLeft() const override { return rightToLeft; }
  // Resolved on the first call and kept: the culture of cultureInfoName, else of the device's
  // current culture, else of the culture table by the language's name; a code that names no
  // culture, and no code at all, give the invariant culture.
  const Metadata::CultureInfo& CultureInfo() const override;

  // The culture code the table gives a language name ("English" -> "en-US"); nothing for a name
  // the table does not hold.
  static std::optional<std::string_view> TableCultureName(std::string_view languageName);

  template <class L>
  static void JsonFields(L& f) {
    f.Field("name", &Language::name);
    f.Field("isSupported", &Language::isSupported);
    f.Field("translatedName", &Language::translatedName);
    f.Field("rightToLeft", &Language::rightToLeft);
    f.Field("cultureInfoName", &Language::cultureInfoName);
  }

 private:
  mutable std::optional<Metadata::CultureInfo> culture_;
};

}  // namespace Tessarin::Localization
