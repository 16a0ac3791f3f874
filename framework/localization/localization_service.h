#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "framework/core/async_core_service.h"
#include "framework/core/smart_property.h"
#include "framework/localization/i_localization_service.h"
#include "framework/localization/localization_config_node_controller.h"

namespace Tessarin::Localization {

// What the font checks found for one font: the languages it was scanned for and those whose
// every text it can draw.
struct FontValidationData {
  std::vector<std::string> supportedLanguage;
  std::vector<std::string> checkedLanguages;
};

// The localization service (an asynchronous core service that requires nothing and starts
// after the logger configurator and the data service). Its start reads the "localization" node
// once and chooses the starting language:
//   1. the default language when the node forces it, else the device language (the default
//      when the device's is unknown);
//   2. the choice the data service stored under "localeLang", when there is a data service
//      (without one the choice lives in memory for the run);
//   3. when that names no supported language: the default language, else the first supported
//      language whose name contains "english", else the first supported language;
//   4. that language becomes active.
// A node without languages starts with no active language. The start never fails. The stop
// unregisters every observer.
//
// Observers are called from a snapshot of the set taken under its lock, outside the lock, so
// an observer may register or unregister observers (its own included) while it is told of a
// change; one removed before its turn is not called.
class LocalizationService : public AsyncCoreService,
                            public virtual Locale::ILocaleService,
                            public virtual Locale::LocaleService {
 public:
  static constexpr const char* StoredLanguageKey = "localeLang";

  static constexpr const char* ResolvedIdentifierMessage = "Resolved initial language identifier: '{0}'.";
  static constexpr const char* SavedIdentifierMessage = "Language identifier after save: '{0}'.";
  static constexpr const char* FallbackIdentifierMessage = "Language identifier after fallback: '{0}'.";
  static constexpr const char* StartingMessage = "Starting localization with language identifier '{0}'.";
  static constexpr const char* UndefinedLanguageError =
      "Language to set is null, or the used language identifier is incorrect and the language is not defined in Config";
  static constexpr const char* UnsupportedLanguageWarning = "Language `{0}` is in config, but is unsupported.";
  static constexpr const char* UnknownLanguageError =
      "There's no language with identifier: '{0}' in the Localization Config Node.";
  static constexpr const char* NotInConfigError = "Attempting to set language '{0}' but it is not defined in Config";
  static constexpr const char* NullLanguageWarning = "Language passed to 'TryGetString' is null.";
  static constexpr const char* NullLanguageFormatWarning = "Language passed to 'TryGetStringFormat' is null.";
  static constexpr const char* KeyNotFoundWarning = "Key '{0}' not found in localization data for '{1}'";
  static constexpr const char* BracketsWarning = "Incorrect curly brackets sequence in phrase '{0}'";
  static constexpr const char* UnsupportedCharacterWarning = "Unsupported character '{0}' ({1}) in text \"{2}\"";
  static constexpr const char* NoActiveLanguageError = "There is no active language.";
  // The English fall-back looks for this in the lower-case language names.
  static constexpr const char* EnglishNamePart = "english";
  // Texts longer than this make the bidirectional buffers grow once.
  static constexpr int PreallocatedBidiLength = 1024;

  // Nothing is read before the start, which loads the node and picks the starting language.
  LocalizationService();
  ~LocalizationService() override;

  // The "localization" node; null before the start or without one.
  const std::shared_ptr<LocalizationConfigNode>& ConfigNode() const { return controller_.configNode(); }

  LanguagePtr ActiveLanguage() const override;
  LanguagePtr GetLanguage(std::string_view languageName) override;

  std::string GetString(std::string_view key) override;
  std::string GetString(std::string_view key, std::string_view languageName) override;
  std::string GetString(std::string_view key, const LanguagePtr& language) override;
  std::string GetStringFormat(std::string_view key, std::span<const FormatArgument> values) override;
  bool TryGetString(std::string_view key, std::string& text) override;
  bool TryGetString(std::string_view key, std::string_view languageName, std::string& text) override;
  bool TryGetString(std::string_view key, const LanguagePtr& language, std::string& text) override;
  bool TryGetStringFormat(std::string_view key, std::string& text, std::span<const FormatArgument> values) override;
  // TryGetStringFormat in the given language.
  bool TryGetStringFormat(std::string_view key, const LanguagePtr& language, std::string& text,
                          std::span<const FormatArgument> values);

  std::string ApplyBiDi(std::string_view text) override;
  std::string ApplyBiDi(std::string_view text, const LanguagePtr& language) override;

  void SetActiveLanguage(platform::android::SystemLanguage systemLanguage) override;
  void SetActiveLanguage(std::string_view languageName) override;
  void SetActiveLanguage(const LanguagePtr& language) override;

  std::vector<std::string> GetAllLanguageNames() override;
  const std::vector<LanguagePtr>& GetAllLanguages() override { return controller_.languagesCache(); }
  std::vector<std::string> GetAllLocales(std::string_view languageName) override;
  std::vector<std::string> GetAllLocales() override;
  std::vector<std::string> GetAllStrings(const LanguagePtr& language) override;
  std::vector<std::string> GetAllStrings() override;

  bool ValidateFont(const std::shared_ptr<const engine::Font>& font, std::string_view languageName) override;
  bool FontSupportsLanguage(const std::shared_ptr<const engine::Font>& font, const LanguagePtr& language) override;
  std::shared_ptr<const engine::Font> ValidateFontForCurrentLanguage(
      const std::shared_ptr<const engine::Font>& font) override;

  void RegisterILanguageChangeObserver(ILanguageChangeObserver* observer) override;
  void UnregisterILanguageChangeObserver(ILanguageChangeObserver* observer) override;

  engine::Event<const LanguagePtr&>& LanguageChanged() override { return languageChanged_; }

  // The data service's container the choice is stored in; none without a data service.
  const std::optional<std::string>& dataContainerKey() const { return dataContainerKey_; }

 protected:
  void InitializeService(InitializeCallback done) override;
  void DeinitializeService(DeinitializeCallback done) override;

 private:
  // One registration; cleared when the observer is unregistered, so a snapshot taken before
  // skips it.
  struct ObserverEntry {
    ILanguageChangeObserver* observer;
    bool registered = true;
  };
  using ObserverList = std::vector<std::shared_ptr<ObserverEntry>>;

  // Steps 1 to 3 of the start's choice: the identifier, stored or not, after the fall-backs.
  std::string ChooseStartingIdentifier();
  const PropertyTree* TranslationsOf(const ILanguage& language) const;
  // TryGetString and TryGetStringFormat up to the found translation (nullptr when not found).
  const std::string* FindTranslation(std::string_view key, const LanguagePtr& language, std::string& text,
                                     const char* nullLanguageWarning);
  bool ScanFont(const engine::Font& font, const ILanguage& language);
  ObserverList SnapshotObservers() const;
  bool IsRegistered(const ObserverEntry& entry) const;
  bool ForcesEditorLanguage() const;

  LocalizationConfigNodeController controller_;
  std::map<const engine::Font*, std::pair<std::shared_ptr<const engine::Font>, FontValidationData>> fontSupport_;
  std::shared_ptr<SmartProperty<std::string>> activeLanguageProperty_;  // set at start
  std::optional<std::string> dataContainerKey_;                         // set at start with a data service
  LanguagePtr activeLanguage_;                                          // set by SetActiveLanguage
  mutable std::mutex observersLock_;                                    // guards languageChangeObservers_
  ObserverList languageChangeObservers_;
  engine::Event<const LanguagePtr&> languageChanged_;
};

}  // namespace Tessarin::Localization
