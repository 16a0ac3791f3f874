#pragma once

#include <string>

namespace Tessarin::Localization {

// One piece of text: a translation key or a raw string.
class LocalizedEntry {
 public:
  bool isValueLocalizedStringKey = true;
  std::string localizedStringKey;
  std::string rawString;

  // A key entry without a key.
  LocalizedEntry() = default;
  // A key entry.
  explicit LocalizedEntry(std::string key) : localizedStringKey(std::move(key)) {}
  // The text goes into the key with `isKey`, else into the raw string.
  LocalizedEntry(std::string text, bool isKey);

  // While the application runs and a localization service exists: a key entry's translation in
  // the active language (or the look-up's fall-back text), a raw entry's raw string. Otherwise
  // the key itself or the raw string.
  std::string Value() const { return GetTranslatedString(); }
  std::string GetTranslatedString() const;

  // Former names of the first two fields.
  bool isLocaleKey() const { return isValueLocalizedStringKey; }
  void SetIsLocaleKey(bool isKey) { isValueLocalizedStringKey = isKey; }
  const std::string& localeKey() const { return localizedStringKey; }
  void SetLocaleKey(std::string key) { localizedStringKey = std::move(key); }
};

// Former name.
class LabelText : public LocalizedEntry {
 public:
  using LocalizedEntry::LocalizedEntry;
};

}  // namespace Tessarin::Localization
