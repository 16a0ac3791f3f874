#pragma once

#include <string>
#include <vector>

#include "framework/core/config_node.h"
#include "framework/localization/font_configuration.h"
#include "framework/localization/language.h"
#include "framework/localization/language_translations.h"

namespace Tessarin::Localization {

// The "localization" node: the languages, the start-up choices and the fonts. The translations
// live under its sub-tree "languageTranslationsCollection" and are read from there directly.
// The editor fields only steer editor runs; the spreadsheet fields belong to editor tooling and
// are never read from or written to the configuration. Read once at start: the node takes no
// external updates.
class LocalizationConfigNode : public Config::ConfigNode {
 public:
  static constexpr const char* ConfigKey = "localization";
  static constexpr const char* DefaultNodeFileName = "Localization Config Node";
  static constexpr const char* TranslationsKey = "languageTranslationsCollection";
  static constexpr const char* DefaultLanguagesSheetUrl = "https://docs.google.com/spreadsheets/d/languages";

  bool useSystemLanguageDetectionInEditor = false;
  std::string languagesSheetUrl = DefaultLanguagesSheetUrl;
  std::string languagesDocSheetName = "languages";
  std::vector<TranslationsGoogleSheetCache> translationsGoogleSheetCache;
  bool forceEditorLanguage = false;
  std::string activeEditorLanguage = "English";
  bool forceDefaultLanguage = false;
  std::string defaultLanguage = "English";
  bool returnDebugInfoInLocalizedStrings = false;
  std::vector<Language> languages = {DefaultLanguage()};
  LanguageTranslationsCollection languageTranslationsCollection;
  std::vector<FontConfiguration> fontsConfiguration = {{"Arial", 0.94873f, {}}};

  std::string Key() const override { return ConfigKey; }
  bool SupportsGoogleSheets() const override { return false; }
  bool WantsExternalUpdates() const override { return false; }

  template <class L>
  static void JsonFields(L& f) {
    f.template Base<Config::ConfigNode>();
    f.Field("useSystemLanguageDetectionInEditor", &LocalizationConfigNode::useSystemLanguageDetectionInEditor);
    f.Field("languagesSheetUrl", &LocalizationConfigNode::languagesSheetUrl).Exclude();
    f.Field("languagesDocSheetName", &LocalizationConfigNode::languagesDocSheetName).Exclude();
    f.Field("translationsGoogleSheetCache", &LocalizationConfigNode::translationsGoogleSheetCache).Exclude();
    f.Field("forceEditorLanguage", &LocalizationConfigNode::forceEditorLanguage);
    f.Field("activeEditorLanguage", &LocalizationConfigNode::activeEditorLanguage);
    f.Field("forceDefaultLanguage", &LocalizationConfigNode::forceDefaultLanguage);
    f.Field("defaultLanguage", &LocalizationConfigNode::defaultLanguage);
    f.Field("returnDebugInfoInLocalizedStrings", &LocalizationConfigNode::returnDebugInfoInLocalizedStrings);
    f.Field("languages", &LocalizationConfigNode::languages);
    f.Field("languageTranslationsCollection", &LocalizationConfigNode::languageTranslationsCollection);
    f.Field("fontsConfiguration", &LocalizationConfigNode::fontsConfiguration);
  }

 private:
  static Language DefaultLanguage() {
    Language english;
    english.name = "English";
    english.translatedName = "English";
    english.cultureInfoName = "en-US";
    return english;
  }
};

// Former name.
class LocaleConfigNode : public LocalizationConfigNode {};

}  // namespace Tessarin::Localization
