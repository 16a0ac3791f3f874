#pragma once

#include <string>
#include <vector>

namespace Tessarin::Localization {

// Settings of one font, matched by the font's name.
struct FontConfiguration {
  std::string fontName;
  // Added to the font's line height by labels.
  float lineHeightOffset = 1;
  // Names of the languages the font cannot draw.
  std::vector<std::string> unsupportedLanguages;

  template <class L>
  static void JsonFields(L& f) {
    f.Field("fontName", &FontConfiguration::fontName);
    f.Field("lineHeightOffset", &FontConfiguration::lineHeightOffset);
    f.Field("unsupportedLanguages", &FontConfiguration::unsupportedLanguages);
  }
};

}  // namespace Tessarin::Localization
