/*
 * Chooses a language at start, switches it on request, finds translated texts and checks whether
 * fonts can show them. Initialization must load the configuration first, because languages,
 * translations and font settings are all read through controller_. Text look-ups end in
 * FindTranslation, and switches end in the SetActiveLanguage overload that takes a language
 * object. That overload stores the choice and then informs the observers, whose list is guarded by
 * observersLock_ and copied before callbacks run.
 */
#include "framework/localization/localization_service.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/application.h"
#include "framework/core/config.h"
#include "framework/core/config_tools.h"
#include "framework/core/core.h"
#include "framework/core/service_slot_interfaces.h"
#include "framework/logging/log.h"
#include "framework/utility/bidi_text.h"
#include "framework/utility/errors.h"
#include "framework/utility/exceptions.h"
#include "framework/utility/font_utility.h"
#include "framework/utility/text_utility.h"
#include "framework/utility/utf8.h"

namespace Tessarin::Localization {

namespace {

using Utility::Exceptions;
using Utility::TextUtility;

std::string Lower(std::string_view text) { return TextUtility::ToCase(text, Utility::TextCaseFormat::LowerCase); }

bool Contains(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

LocalizationService::LocalizationService() = default;
LocalizationService::~LocalizationService() = default;

// ---- start and stop -------------------------------------------------------------------------

void LocalizationService::InitializeService(InitializeCallback done) {
  // ICU carries the Unicode data the bidirectional algorithm needs; only its buffers are made
  // ready here.
  Utility::BidiText::Preallocate(PreallocatedBidiLength);
  // With false, unsupported languages stay out of the cache, and SetActiveLanguage accepts only
  // cached ones.
  controller_.Load(Config::ConfigTools::LoadConfig(), false);
  const auto& node = controller_.configNode();
  // Without a node or languages the start still reports success, but no language becomes active
  // and look-ups yield their replacement text.
  if (!node || node->languages.empty()) {
    done(true);
    return;
  }
  std::string identifier = ChooseStartingIdentifier();
  // Applied after the stored choice is settled. SetActiveLanguage skips saving while the editor
  // language is forced, so this override does not replace the stored name.
  if (ForcesEditorLanguage()) identifier = node->activeEditorLanguage;
  Log::InfoFormat(StartingMessage, identifier);
  // An unknown or unsupported name gives null here, which is logged and does not stop the start.
  if (LanguagePtr language = GetLanguage(identifier)) {
    SetActiveLanguage(language);
  } else {
    Log::Error(UndefinedLanguageError);
  }
  done(true);
}

// Needs a loaded node, which it dereferences unchecked. The default or device language is only a
// proposal: the value of the stored property replaces it, and that value is in turn replaced if it
// names no usable language.
std::string LocalizationService::ChooseStartingIdentifier() {
  const LocalizationConfigNode& node = *controller_.configNode();
  std::string identifier = node.defaultLanguage;
  // In the editor the default applies unless system detection is switched on there. Outside it,
  // the device language is asked unless the default is forced: with default "English" and a device
  // set to German, the proposal is the device's name for German.
  const bool useDefault = node.forceDefaultLanguage ||
                          (::engine::Application::isEditor() && !node.useSystemLanguageDetectionInEditor);
  if (!useDefault) {
    const auto device = platform::android::DeviceSystemLanguage();
    // An unknown device language leaves the configured default as the proposal.
    if (device != platform::android::SystemLanguage::Unknown) {
      identifier = std::string(platform::android::SystemLanguageName(device));
    }
  }
  Log::InfoFormat(ResolvedIdentifierMessage, identifier);

  if (const auto data = Core::Data()) {
    dataContainerKey_ = data->DefaultLocalContainerKey();
    activeLanguageProperty_ = data->GetStringProperty(*dataContainerKey_, StoredLanguageKey, identifier);
  }
  // Without a data service or a property from it, an in-memory property takes over, so the code
  // below can use the pointer without checking it.
  if (!activeLanguageProperty_) activeLanguageProperty_ = std::make_shared<SmartProperty<std::string>>(identifier);
  Log::InfoFormat(SavedIdentifierMessage, activeLanguageProperty_->Value());

  // The stored name may belong to a language that is not configured or not supported. The
  // replacements are tried in order: the default language, the first supported one whose name
  // contains EnglishNamePart, then the first supported one. If there are none, the value stays as
  // it was.
  if (!GetLanguage(activeLanguageProperty_->Value())) {
    const auto& supported = controller_.languagesCache();
    if (GetLanguage(node.defaultLanguage)) {
      activeLanguageProperty_->SetValue(node.defaultLanguage);
    } else {
      const auto english = std::find_if(supported.begin(), supported.end(), [](const LanguagePtr& language) {
        return Lower(language->Name()).find(EnglishNamePart) != std::string::npos;
      });
      if (english != supported.end()) {
        activeLanguageProperty_->SetValue((*english)->Name());
      } else if (!supported.empty()) {
        activeLanguageProperty_->SetValue(supported.front()->Name());
      }
    }
  }
  Log::InfoFormat(FallbackIdentifierMessage, activeLanguageProperty_->Value());
  return activeLanguageProperty_->Value();
}

void LocalizationService::DeinitializeService(DeinitializeCallback done) {
  // Unregistering erases from the live list, which would invalidate an iteration over it, so the
  // loop runs over a copy.
  for (const auto& entry : SnapshotObservers()) UnregisterILanguageChangeObserver(entry->observer);
  done();
}

bool LocalizationService::ForcesEditorLanguage() const {
  const auto& node = controller_.configNode();
  return ::engine::Application::isEditor() && node && node->forceEditorLanguage;
}

// ---- languages ------------------------------------------------------------------------------

LanguagePtr LocalizationService::ActiveLanguage() const { return activeLanguage_; }

// Searches the node rather than the cache, so that an unsupported language can be told from an
// unknown one: the first logs a warning, the second an error, and both return null. Case is
// ignored, and the first match decides even if a later entry has the same name.
LanguagePtr LocalizationService::GetLanguage(std::string_view languageName) {
  const auto& node = controller_.configNode();
  if (node) {
    for (Language& language : node->languages) {
      if (!TextUtility::EqualsIgnoringCase(language.name, languageName)) continue;
      if (!language.isSupported) {
        Log::WarningFormat(UnsupportedLanguageWarning, language.name);
        return nullptr;
      }
      // The supported languages are handed out as the same objects every time.
      for (const LanguagePtr& cached : controller_.languagesCache()) {
        // Returning the cached object matters because SetActiveLanguage compares pointers, both to
        // skip a repeated switch and to accept a language.
        if (cached.get() == &language) return cached;
      }
      // Reached when a language is marked supported but was not cached at loading. The pointer
      // shares ownership of the node; SetActiveLanguage will still refuse it.
      return LanguagePtr(node, &language);
    }
  }
  Log::ErrorFormat(UnknownLanguageError, languageName);
  return nullptr;
}

void LocalizationService::SetActiveLanguage(platform::android::SystemLanguage systemLanguage) {
  SetActiveLanguage(platform::android::SystemLanguageName(systemLanguage));
}

void LocalizationService::SetActiveLanguage(std::string_view languageName) {
  SetActiveLanguage(GetLanguage(languageName));
}

// The other overloads lead here. The new language is set before anyone is informed, so a callback
// that asks for a text already gets it in the new language.
void LocalizationService::SetActiveLanguage(const LanguagePtr& language) {
  if (!language) {
    Exceptions::Throw(ArgumentException(UndefinedLanguageError, "language"));
    return;
  }
  // Choosing the active language again neither saves nor informs anyone.
  if (language == activeLanguage_) return;
  const auto& cache = controller_.languagesCache();
  // Compares addresses, so a separate object with the same name is refused.
  const bool cached = std::any_of(cache.begin(), cache.end(), [&](const LanguagePtr& l) { return l == language; });
  const auto& node = controller_.configNode();
  const bool configured = node && std::any_of(node->languages.begin(), node->languages.end(), [&](const Language& l) {
                            return TextUtility::EqualsIgnoringCase(l.name, language->Name());
                          });
  if (!cached || !configured) {
    Log::ErrorFormat(NotInConfigError, language->Name());
    return;
  }
  activeLanguage_ = language;
  // A forced editor language is not written to the property, which keeps the user's stored choice.
  if (!ForcesEditorLanguage() && activeLanguageProperty_) activeLanguageProperty_->SetValue(language->Name());
  for (const auto& entry : SnapshotObservers()) {
    // A callback may unregister observers that are still waiting in the copied list. Checking each
    // one just before its turn skips those, while observers added during the loop wait for the
    // next switch.
    if (IsRegistered(*entry)) entry->observer->OnLanguageChanged(language);
  }
  languageChanged_.Invoke(GetLanguage(language->Name()));
}

std::vector<std::string> LocalizationService::GetAllLanguageNames() {
  std::vector<std::string> names;
  for (const LanguagePtr& language : controller_.languagesCache()) names.push_back(language->Name());
  return names;
}

// ---- look-ups -------------------------------------------------------------------------------

const PropertyTree* LocalizationService::TranslationsOf(const ILanguage& language) const {
  const PropertyTree* all = controller_.localizationPropertyTree();
  if (!all) return nullptr;
  return all->propertyTrees().Find(Lower(language.Name()));
}

// On success returns a pointer to the text inside the property tree and leaves `text` alone. On
// failure returns null and fills `text` with a replacement: a missing key "menu.play" in French
// gives "menu.play", or "key not found in lang French / menu.play" with debug info on. An empty
// key is handled before a null language.
const std::string* LocalizationService::FindTranslation(std::string_view key, const LanguagePtr& language,
                                                        std::string& text, const char* nullLanguageWarning) {
  const auto& node = controller_.configNode();
  const bool debug = node && node->returnDebugInfoInLocalizedStrings;
  if (key.empty()) {
    text = debug ? "key is empty" : "";
    return nullptr;
  }
  if (!language) {
    Log::Warning(nullLanguageWarning);
    text = debug ? "language is null / " + std::string(key) : std::string(key);
    return nullptr;
  }
  if (const PropertyTree* translations = TranslationsOf(*language)) {
    if (const PropertyTree::Property* found = translations->GetProperty(key)) return &found->Value();
  }
  if (::engine::Application::isPlaying()) Log::WarningFormat(KeyNotFoundWarning, key, language->Name());
  text = debug ? "key not found in lang " + language->Name() + " / " + std::string(key) : std::string(key);
  return nullptr;
}

// The result tells whether a translation was found; `text` is set either way, so callers that
// ignore the result still have something to show.
bool LocalizationService::TryGetString(std::string_view key, const LanguagePtr& language, std::string& text) {
  const std::string* found = FindTranslation(key, language, text, NullLanguageWarning);
  if (found) text = *found;
  return found != nullptr;
}

bool LocalizationService::TryGetStringFormat(std::string_view key, const LanguagePtr& language, std::string& text,
                                             std::span<const FormatArgument> values) {
  const std::string* found = FindTranslation(key, language, text, NullLanguageFormatWarning);
  // Only a found translation is formatted. A replacement text goes out as it is, even if the key
  // contains braces.
  if (found) text = FormatString(*found, values);
  return found != nullptr;
}

bool LocalizationService::TryGetString(std::string_view key, std::string& text) {
  return TryGetString(key, activeLanguage_, text);
}

bool LocalizationService::TryGetString(std::string_view key, std::string_view languageName, std::string& text) {
  // An unknown name becomes a null language, so the text is the key itself or its debug form.
  return TryGetString(key, GetLanguage(languageName), text);
}

bool LocalizationService::TryGetStringFormat(std::string_view key, std::string& text,
                                             std::span<const FormatArgument> values) {
  return TryGetStringFormat(key, activeLanguage_, text, values);
}

std::string LocalizationService::GetString(std::string_view key) { return GetString(key, activeLanguage_); }

std::string LocalizationService::GetString(std::string_view key, std::string_view languageName) {
  return GetString(key, GetLanguage(languageName));
}

std::string LocalizationService::GetString(std::string_view key, const LanguagePtr& language) {
  std::string text;
  TryGetString(key, language, text);
  return text;
}

std::string LocalizationService::GetStringFormat(std::string_view key, std::span<const FormatArgument> values) {
  std::string text;
  TryGetStringFormat(key, text, values);
  return text;
}

std::vector<std::string> LocalizationService::GetAllStrings(const LanguagePtr& language) {
  std::vector<std::string> texts;
  // A null language and a language without translations both give an empty list.
  const PropertyTree* translations = language ? TranslationsOf(*language) : nullptr;
  if (!translations) return texts;
  for (const auto& entry : translations->properties()) texts.push_back(entry.value->Value());
  return texts;
}

std::vector<std::string> LocalizationService::GetAllStrings() {
  if (!activeLanguage_) {
    Exceptions::Throw(InvalidOperationException(NoActiveLanguageError));
    return {};
  }
  return GetAllStrings(GetLanguage(activeLanguage_->Name()));
}

std::vector<std::string> LocalizationService::GetAllLocales(std::string_view languageName) {
  return GetAllStrings(GetLanguage(languageName));
}

std::vector<std::string> LocalizationService::GetAllLocales() { return GetAllStrings(); }

// ---- display order --------------------------------------------------------------------------

std::string LocalizationService::ApplyBiDi(std::string_view text) { return Utility::BidiText::ToDisplayOrder(text); }

// The language has no influence; the text alone decides the order.
std::string LocalizationService::ApplyBiDi(std::string_view text, const LanguagePtr&) { return ApplyBiDi(text); }

// ---- fonts ----------------------------------------------------------------------------------

bool LocalizationService::FontSupportsLanguage(const std::shared_ptr<const engine::Font>& font,
                                               const LanguagePtr& language) {
  // The return after each Throw ends the method with false if Throw itself comes back.
  if (!language) {
    Exceptions::Throw(ArgumentException("Language cannot be null", "language"));
    return false;
  }
  if (!font) {
    Exceptions::Throw(ArgumentException("Font to validate cannot be null", "font"));
    return false;
  }
  const std::string& name = language->Name();
  if (const auto& node = controller_.configNode()) {
    const auto configuration =
        std::find_if(node->fontsConfiguration.begin(), node->fontsConfiguration.end(),
                     [&](const FontConfiguration& c) { return c.fontName == font->name(); });
    // A language listed as unsupported for this font is refused before any scan. Names are
    // compared exactly here, including case.
    if (configuration != node->fontsConfiguration.end() && Contains(configuration->unsupportedLanguages, name)) {
      return false;
    }
  }
  // The map is keyed by the font's address. Holding the font in the entry keeps it alive, so that
  // address cannot pass to another font and inherit its results.
  auto& [held, data] = fontSupport_[font.get()];
  if (!held) held = font;
  // Each font is scanned once per language name, and later calls reuse the stored answer.
  if (!Contains(data.checkedLanguages, name)) {
    data.checkedLanguages.push_back(name);
    if (ScanFont(*font, *language)) data.supportedLanguage.push_back(name);
  }
  return Contains(data.supportedLanguage, name);
}

// Every character of every translation must be in the font, except inside placeholders; "{{"
// and "}}" outside a placeholder stand for one brace each.
bool LocalizationService::ScanFont(const engine::Font& font, const ILanguage& language) {
  const PropertyTree* translations = TranslationsOf(language);
  // With no texts to show, nothing speaks against the font.
  if (!translations) return true;
  for (const auto& entry : translations->properties()) {
    const std::string& text = entry.value->Value();
    bool inside = false;
    for (std::size_t at = 0; at < text.size();) {
      const std::size_t start = at;
      const char32_t c = Utf8::Decode(text, at);
      // Decode has moved `at` past the character, so this looks at the byte after it. In "Hi {0}!"
      // the brace is single and opens a placeholder, so "0" is skipped; in "{{0}}" both pairs are
      // literal braces and "0" is checked.
      const bool doubled = at < text.size() && static_cast<char32_t>(text[at]) == c && (c == '{' || c == '}');
      if (inside) {
        // Such braces are reported and skipped, and the placeholder stays open.
        if (c == '{' || (c == '}' && doubled)) {
          Log::WarningFormat(BracketsWarning, text);
          if (doubled) ++at;
        } else if (c == '}') {
          inside = false;
        }
        continue;
      }
      if (c == '{' && !doubled) {
        inside = true;
        continue;
      }
      // A lone closing brace is a flaw of the text, not of the font, so the scan goes on.
      if (c == '}' && !doubled) {
        Log::WarningFormat(BracketsWarning, text);
        continue;
      }
      // Steps over the second brace, so the pair is checked as one character and appears whole in
      // the warning.
      if (doubled) ++at;
      // Bytes that do not decode count as unsupported too. The first failure ends the scan, so one
      // warning is logged per scan for this reason.
      if (c == Utf8::kInvalid || !Utility::FontUtility::FontHasCharacter(font, c)) {
        Log::WarningFormat(UnsupportedCharacterWarning, text.substr(start, at - start), static_cast<std::uint32_t>(c),
                           text);
        return false;
      }
    }
  }
  return true;
}

bool LocalizationService::ValidateFont(const std::shared_ptr<const engine::Font>& font, std::string_view languageName) {
  return FontSupportsLanguage(font, GetLanguage(languageName));
}

std::shared_ptr<const engine::Font> LocalizationService::ValidateFontForCurrentLanguage(
    const std::shared_ptr<const engine::Font>& font) {
  // Callers get their own font back if it fits the active language, else the default font.
  return FontSupportsLanguage(font, activeLanguage_) ? font : Utility::FontUtility::DefaultFont();
}

// ---- observers ------------------------------------------------------------------------------

void LocalizationService::RegisterILanguageChangeObserver(ILanguageChangeObserver* observer) {
  if (!observer) return;
  {
    std::lock_guard lock(observersLock_);
    const bool known = std::any_of(languageChangeObservers_.begin(), languageChangeObservers_.end(),
                                   [&](const auto& entry) { return entry->observer == observer; });
    // A second registration adds no entry, so an observer is informed once per switch, but the
    // callback below still runs again.
    if (!known) languageChangeObservers_.push_back(std::make_shared<ObserverEntry>(ObserverEntry{observer}));
  }
  try {
    // Called after the lock is released, so the observer may register or unregister from inside
    // the callback. Only std::out_of_range is caught and passed on to Exceptions::Throw.
    observer->OnRegisteredToLanguageChanges();
  } catch (const std::out_of_range& error) {
    Exceptions::Throw(error);
  }
}

void LocalizationService::UnregisterILanguageChangeObserver(ILanguageChangeObserver* observer) {
  if (!observer) return;
  {
    std::lock_guard lock(observersLock_);
    const auto found = std::find_if(languageChangeObservers_.begin(), languageChangeObservers_.end(),
                                    [&](const auto& entry) { return entry->observer == observer; });
    if (found != languageChangeObservers_.end()) {
      (*found)->registered = false;
      // Copied lists share this entry, so the flag cleared just before tells a running
      // notification to skip the observer; erasing alone would not reach those copies.
      languageChangeObservers_.erase(found);
    }
  }
  // Sent even if the observer was not in the list, and outside the lock.
  observer->OnUnregisteredFromLanguageChanges();
}

LocalizationService::ObserverList LocalizationService::SnapshotObservers() const {
  std::lock_guard lock(observersLock_);
  // Copies the pointers, not the entries, so a later change of `registered` shows in the copy.
  return languageChangeObservers_;
}

bool LocalizationService::IsRegistered(const ObserverEntry& entry) const {
  // The flag is written under this same lock, which makes reading it from another thread well
  // defined.
  std::lock_guard lock(observersLock_);
  return entry.registered;
}

}  // namespace Tessarin::Localization
