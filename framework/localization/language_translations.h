#pragma once

#include <string>
#include <vector>

#include "framework/json/object_mapper.h"

namespace Tessarin::Localization {

struct TranslationKeyValue {
  std::string key;
  std::string value;

  template <class L>
  static void JsonFields(L& f) {
    f.Field("key", &TranslationKeyValue::key);
    f.Field("value", &TranslationKeyValue::value);
  }
};

// The translations of one language, as editor tooling collects them.
struct LanguageTranslations {
  std::string languageName;
  std::vector<TranslationKeyValue> translationKeyValues;

  template <class L>
  static void JsonFields(L& f) {
    f.Field("languageName", &LanguageTranslations::languageName);
    f.Field("translationKeyValues", &LanguageTranslations::translationKeyValues);
  }
};

// All translations in the form the configuration file holds them: one sub-tree per language,
// named by the language's name in lower case, with one text property per key. Entries without a
// language name and translations without a key are not written. Reading does nothing: the
// localization service reads that sub-tree as it is.
class LanguageTranslationsCollection : public Serialization::Json::ICustomJsonSerialization {
 public:
  std::vector<LanguageTranslations> languageTranslations;

  void SerializeToPropertyTree(PropertyTree& tree) const override;
  void DeserializeFromPropertyTree(const PropertyTree& tree) override { (void)tree; }
};

// Where editor tooling fetched a spreadsheet of translations from; never in the configuration.
struct TranslationsGoogleSheetCache {
  std::string translationsSheetUrl;
  std::string translationsSheetName;
  std::vector<LanguageTranslations> languages;

  template <class L>
  static void JsonFields(L& f) {
    f.Field("translationsSheetUrl", &TranslationsGoogleSheetCache::translationsSheetUrl);
    f.Field("translationsSheetName", &TranslationsGoogleSheetCache::translationsSheetName);
    f.Field("languages", &TranslationsGoogleSheetCache::languages);
  }
};

// Former names.
struct LocaleRecord : TranslationKeyValue {};
struct LocaleLanguageData : LanguageTranslations {};
struct LocaleDoc : TranslationsGoogleSheetCache {};

}  // namespace Tessarin::Localization
