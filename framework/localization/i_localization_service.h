#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/event.h"
#include "engine/ui/font.h"
#include "framework/core/core_service_contract.h"
#include "framework/localization/i_language.h"
#include "framework/localization/i_language_change_observer.h"
#include "framework/utility/composite_format.h"
#include "platform/android/player/system_language.h"

namespace Tessarin::Localization {

using LanguagePtr = std::shared_ptr<ILanguage>;

// The framework's source of translated text (keyed slot "localizationServiceType", fatal when
// it fails). It keeps the active language, looks keys up in a language, checks fonts against a
// language's texts, puts right-to-left text into display order and tells observers and
// subscribers when the language changes. Look-ups never fail: a missing key or language gives
// the key back (or a descriptive text when the node asks for debug texts) and false. Argument
// errors go through Exceptions::Throw. Main thread only, except where a call says otherwise.
class ILocalizationService : public virtual IAsyncCoreService {
 public:
  // None until a language was set.
  virtual LanguagePtr ActiveLanguage() const = 0;
  // The configured language of that name (case ignored) when it is supported; none otherwise,
  // with a warning (unsupported) or an error (not configured).
  virtual LanguagePtr GetLanguage(std::string_view languageName) = 0;

  // The translation of `key` in the active language (the key, or a debug text, when it has none).
  virtual std::string GetString(std::string_view key) = 0;
  // Former form of GetString(key, GetLanguage(languageName)).
  virtual std::string GetString(std::string_view key, std::string_view languageName) = 0;
  // The text TryGetString yields, whatever its result.
  virtual std::string GetString(std::string_view key, const LanguagePtr& language) = 0;
  // The text TryGetStringFormat yields for the active language; a format error throws
  // FormatException.
  virtual std::string GetStringFormat(std::string_view key, std::span<const FormatArgument> values) = 0;
  virtual bool TryGetString(std::string_view key, std::string& text) = 0;
  // Former form of TryGetString(key, GetLanguage(languageName), text).
  virtual bool TryGetString(std::string_view key, std::string_view languageName, std::string& text) = 0;
  // Whether the language has a translation of the key; `text` gets it, or the fall-back text.
  virtual bool TryGetString(std::string_view key, const LanguagePtr& language, std::string& text) = 0;
  // TryGetString for the active language, the translation filled with `values`; a format error
  // throws FormatException.
  virtual bool TryGetStringFormat(std::string_view key, std::string& text, std::span<const FormatArgument> values) = 0;

  // The text in display order, with a right-to-left mark put in front of a text that starts
  // with a strong right-to-left character.
  virtual std::string ApplyBiDi(std::string_view text) = 0;
  // Former form; the language is ignored.
  virtual std::string ApplyBiDi(std::string_view text, const LanguagePtr& language) = 0;

  // By the name of the device language.
  virtual void SetActiveLanguage(platform::android::SystemLanguage systemLanguage) = 0;
  virtual void SetActiveLanguage(std::string_view languageName) = 0;
  // Makes a supported language of this service active and tells the observers, then the
  // LanguageChanged subscribers; the same language again does nothing. An observer's exception
  // ends the notification and reaches the caller, and LanguageChanged is not raised.
  virtual void SetActiveLanguage(const LanguagePtr& language) = 0;

  // Former form: the names of GetAllLanguages.
  virtual std::vector<std::string> GetAllLanguageNames() = 0;
  // The supported languages in configuration order.
  virtual const std::vector<LanguagePtr>& GetAllLanguages() = 0;
  // Former forms of GetAllStrings.
  virtual std::vector<std::string> GetAllLocales(std::string_view languageName) = 0;
  virtual std::vector<std::string> GetAllLocales() = 0;
  // Every translated text of the language, in the configuration's order; empty without one.
  virtual std::vector<std::string> GetAllStrings(const LanguagePtr& language) = 0;
  // GetAllStrings of the active language; without one an InvalidOperationException goes to
  // Exceptions::Throw and the result is empty.
  virtual std::vector<std::string> GetAllStrings() = 0;

  // Former form of FontSupportsLanguage(font, GetLanguage(languageName)).
  virtual bool ValidateFont(const std::shared_ptr<const engine::Font>& font, std::string_view languageName) = 0;
  // Whether the font can draw every translated text of the language (placeholders excepted):
  // false when the font's configuration declares the language unsupported; otherwise the
  // first check per font and language scans the texts and its answer is kept.
  virtual bool FontSupportsLanguage(const std::shared_ptr<const engine::Font>& font, const LanguagePtr& language) = 0;
  // Former form: the font when it supports the active language, else the default font.
  virtual std::shared_ptr<const engine::Font> ValidateFontForCurrentLanguage(
      const std::shared_ptr<const engine::Font>& font) = 0;

  // Adds the observer (once) and calls its OnRegisteredToLanguageChanges; any thread.
  virtual void RegisterILanguageChangeObserver(ILanguageChangeObserver* observer) = 0;
  // Removes the observer and calls its OnUnregisteredFromLanguageChanges; any thread. An
  // observer removed during a language change is not called after its removal.
  virtual void UnregisterILanguageChangeObserver(ILanguageChangeObserver* observer) = 0;

  // Raised after each change, with the new active language.
  virtual engine::Event<const LanguagePtr&>& LanguageChanged() = 0;
};

}  // namespace Tessarin::Localization

// Former names of the interface, from the framework's earlier "Locale" module; a look-up by
// ILocaleService or LocaleService finds the localization service.
namespace Tessarin::Locale {
class ILocaleService : public virtual Localization::ILocalizationService {};
class LocaleService : public virtual Localization::ILocalizationService {};
class ILocaleModule : public virtual Localization::ILocalizationService {};
}  // namespace Tessarin::Locale
