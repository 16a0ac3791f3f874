/*
 * Writes collected translations into a property tree, with one branch per language and one
 * property per key.
 */
#include "framework/localization/language_translations.h"

#include "framework/utility/text_utility.h"

namespace Tessarin::Localization {

void LanguageTranslationsCollection::SerializeToPropertyTree(PropertyTree& tree) const {
  for (const LanguageTranslations& language : languageTranslations) {
    if (language.languageName.empty()) continue;
    // Lower case matches the service's look-up, which searches for "english" when the language is
    // "English".
    PropertyTree& sub =
        tree.PutPropertyTree(Utility::TextUtility::ToCase(language.languageName, Utility::TextCaseFormat::LowerCase));
    for (const TranslationKeyValue& entry : language.translationKeyValues) {
      if (!entry.key.empty()) sub.PutProperty(entry.key, entry.value);
    }
  }
}

}  // namespace Tessarin::Localization
