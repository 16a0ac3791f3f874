/*
 * Turns a label's key or direct text, its parameters and its settings into the font, scale and
 * string that the view shows. Nearly every setter stores its value and calls Rebuild, which marks
 * the label dirty and runs UpdateIfDirty, as do the service's language callbacks. UpdateIfDirty
 * then goes through text choice, letter case, font choice, layout and output in that order, since
 * each step measures or draws what the one before produced. When it has to stop early, the dirty
 * flag stays set and a later call does the work. Initialize has to come first, because it supplies
 * the view and the font.
 */
#include "framework/localization/localized_label_controller.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/core/application.h"
#include "framework/core/config.h"
#include "framework/core/config_tools.h"
#include "framework/core/core.h"
#include "framework/localization/i_localization_service.h"
#include "framework/localization/i_localized_label.h"
#include "framework/localization/localization_config_node.h"
#include "framework/logging/log.h"
#include "framework/metadata/system_locale_provider.h"
#include "framework/utility/bidi_text.h"
#include "framework/utility/errors.h"
#include "framework/utility/exceptions.h"
#include "framework/utility/font_utility.h"

namespace Tessarin::Localization {

namespace {

std::vector<FormatArgument> Arguments(const std::vector<std::string>& parameters) {
  return {parameters.begin(), parameters.end()};
}

}  // namespace

LocalizedLabelController::LocalizedLabelController() = default;

// The service keeps a plain pointer to its observers, so this object must be taken off the list
// before it goes away.
LocalizedLabelController::~LocalizedLabelController() { Unregister(); }

void LocalizedLabelController::Initialize(ILocalizedLabel* view) {
  label_ = view;
  layout_.SetView(view);
  initialFont_ = view ? view->Font() : nullptr;
  usingReplacementFont_ = false;
  TryRegister();
}

void LocalizedLabelController::Deinitialize() {
  Unregister();
  coreStarted_.Reset();
}

// Repeated calls are cheap: the flag stops a second registration, and it is set by
// OnRegisteredToLanguageChanges rather than here. Initialize may run before a service exists,
// which is why rebuilds try again.
void LocalizedLabelController::TryRegister() {
  if (!::engine::Application::isPlaying() || registeredInLocalizationService_) return;
  const auto service = Core::Localization();
  if (!service) return;
  service_ = service;
  service->RegisterILanguageChangeObserver(this);
}

void LocalizedLabelController::Unregister() {
  if (!registeredInLocalizationService_) return;
  if (const auto service = service_.lock()) {
    service->UnregisterILanguageChangeObserver(this);
  } else {
    // With the service gone no callback will arrive to clear the flag, and a flag left set would
    // keep TryRegister from joining a new service.
    registeredInLocalizationService_ = false;
  }
}

void LocalizedLabelController::Rebuild() {
  MarkDirty();
  UpdateIfDirty();
}

// The language passed in is not used; the rebuild asks the service for its active language, so
// both overloads do the same.
void LocalizedLabelController::OnLanguageChanged(const std::shared_ptr<ILanguage>&) { Rebuild(); }

void LocalizedLabelController::OnLanguageChanged(const std::string&) { Rebuild(); }

// ---- the rebuild ----------------------------------------------------------------------------

void LocalizedLabelController::UpdateIfDirty() {
  if (!isDirty_ || !label_ || !label_->IsActive() || !initialFont_) return;
  TryRegister();
  if (!Core::IsInitialized()) {
    // The language the core's start sets reaches this label only after the start, when the
    // rebuild it asked for could not run yet.
    if (!coreStarted_) {
      coreStarted_ = Core::InitializationSucceeded().Subscribe([this] {
        coreStarted_.Reset();  // takes effect from the next raise
        UpdateIfDirty();
      });
    }
    // The label is still dirty here, which lets the subscription's call to UpdateIfDirty get past
    // the first check.
    return;
  }
  // A direct call may get here before the start event is raised; dropping the subscription then
  // saves a needless callback.
  coreStarted_.Reset();
  const auto service = Core::Localization();
  const auto language = service ? service->ActiveLanguage() : nullptr;
  const Metadata::CultureInfo culture =
      language ? language->CultureInfo() : Metadata::SystemLocaleProvider::CultureInfo();

  // Case is applied before the direction test, the font check and the layout, so all of them see
  // the letters that will be drawn.
  const std::string logical =
      Utility::TextUtility::ToCase(ChooseLogicalText(service), caseFormat_, culture.Name());
  const bool rightToLeft = Utility::TextUtility::IsAnyCharacterRightToLeft(logical);
  // The display order made here serves the font check only. Layout works on the logical text,
  // because lines have to be broken in reading order, and the finished text is reordered at the
  // end.
  const std::string display = rightToLeft ? Utility::BidiText::ToDisplayOrder(logical) : logical;

  if (!display.empty() && ::engine::Application::isPlaying()) {
    const auto chosen = ChooseFont(service, display);
    // The flag changes only together with the view's font. Empty text skips the choice, so the
    // view keeps the font it has.
    if (chosen && chosen != label_->Font()) {
      usingReplacementFont_ = chosen != initialFont_;
      label_->SetFont(chosen);
    }
  }

  const auto font = label_->Font();
  // A dynamic font is measured at the label's size, any other font at its own fixed size.
  const int size = font->dynamic() ? label_->FontSize() : font->fontSize();
  // The layout counts spaces in whole units, so an advance of 4.6 becomes 5.
  const int spaceWidth = static_cast<int>(std::lround(font->CharacterAdvance(U' ', size, label_->FontStyle())));
  const float lineHeight = font->LineHeight(font->fontSize(), label_->FontStyle()) + LineHeightOffset(*font);

  const Paragraph paragraph = layout_.GetLogicalTextStructure(logical, spaceWidth);
  // Starts as the unwrapped paragraph at scale 1. It holds a pointer, so the paragraph has to live
  // until the text has been built.
  LabelTextLayout::Wrapped laidOut{&paragraph, 1};
  if (label_->Resize() && !logical.empty()) {
    const float scale = layout_.ResizeScale(paragraph, spaceWidth, lineHeight);
    // Wrapping is tried only when the text has to shrink: a scale of 0.8 goes to WrapText, while 1
    // leaves the paragraph as it is.
    if (scale < 1) laidOut = layout_.WrapText(paragraph, scale, spaceWidth, lineHeight, wrapMode_, maxWrapLines_);
  }

  const TextBounds bounds = layout_.CalculateBounds(font.get(), *laidOut.paragraph, label_->LineSpacing(),
                                                    label_->FontSize(), 1, spaceWidth, lineHeight);
  preferredWidth_ = bounds.width;
  preferredHeight_ = bounds.height;
  std::string text = LabelTextLayout::BuildText(*laidOut.paragraph);
  if (rightToLeft) text = Utility::BidiText::ToDisplayOrder(text);

  label_->ApplyScale(laidOut.scale);
  label_->SetText(text);
  label_->Updated();
  // Cleared only after the view has received everything, so each early return above leaves the
  // rebuild pending.
  isDirty_ = false;
}

// Direct text needs no service and is formatted even while the application is not running, whereas
// a key is then returned as it is. Without parameters the text is never formatted, so braces in it
// stay untouched.
std::string LocalizedLabelController::ChooseLogicalText(const std::shared_ptr<ILocalizationService>& service) {
  const bool running = ::engine::Application::isPlaying();
  try {
    if (useNonLocalizedTextInput_) {
      if (parameters_.empty()) return nonLocalizedText_;
      const auto arguments = Arguments(parameters_);
      return FormatString(nonLocalizedText_, arguments);
    }
    if (!running || !service) return localizedStringKey_;
    if (parameters_.empty()) return service->GetString(localizedStringKey_);
    const auto arguments = Arguments(parameters_);
    return service->GetStringFormat(localizedStringKey_, arguments);
  } catch (const FormatException& error) {
    Log::ErrorFormat(0, label_->Context(), FormatError, parameters_.size(), localizedStringKey_, error.what());
    if (useNonLocalizedTextInput_) return nonLocalizedText_;
    // Fetches the phrase again without formatting, so the label shows it with its placeholders
    // instead of staying on the old text.
    return running && service ? service->GetString(localizedStringKey_) : localizedStringKey_;
  }
}

// Direct text is normally checked by its own characters. Translated text, and direct text that
// opts in, is judged by whether the font supports the whole language, so labels with the same font
// switch together. Without an active language the check falls back to the text itself.
std::shared_ptr<const engine::Font> LocalizedLabelController::ChooseFont(
    const std::shared_ptr<ILocalizationService>& service, const std::string& displayText) const {
  const auto validated = [&] {
    return Utility::FontUtility::ValidateText(*initialFont_, displayText) ? initialFont_
                                                                          : Utility::FontUtility::DefaultFont();
  };
  if (useNonLocalizedTextInput_ && !useLanguageFontForNonLocalized_) return validated();
  const auto language = service ? service->ActiveLanguage() : nullptr;
  if (!language) return validated();
  return service->FontSupportsLanguage(initialFont_, language) ? initialFont_ : Utility::FontUtility::DefaultFont();
}

float LocalizedLabelController::LineHeightOffset(const engine::Font& font) {
  // The node is loaded on first need and then kept, so later changes to the configuration are not
  // seen. After a failed load the pointer stays null and the next rebuild tries again.
  if (!fontSettings_) {
    try {
      if (const auto config = Config::ConfigTools::LoadConfig()) {
        fontSettings_ =
            config->GetDeserializedPropertyTree<LocalizationConfigNode>(LocalizationConfigNode::ConfigKey);
      }
    } catch (const std::exception& error) {
      Log::WarningFormat("The font settings of the localization node cannot be read: {0}", error.what());
    }
  }
  if (!fontSettings_) return DefaultLineHeightOffset;
  // The first configuration with the font's name wins, even if a later one repeats it.
  for (const FontConfiguration& configuration : fontSettings_->fontsConfiguration) {
    if (configuration.fontName == font.name()) return configuration.lineHeightOffset;
  }
  return DefaultLineHeightOffset;
}

// ---- texts and parameters -------------------------------------------------------------------

void LocalizedLabelController::SetMode(bool useNonLocalized, const std::string& text) {
  // Only the text of the chosen mode is overwritten; the other one is kept and shows again when
  // the mode is switched back.
  useNonLocalizedTextInput_ = useNonLocalized;
  (useNonLocalized ? nonLocalizedText_ : localizedStringKey_) = text;
}

// A shorter list leaves the tail alone: writing {x} over {a, b, c} gives {x, b, c}.
void LocalizedLabelController::OverwriteParameters(const std::vector<std::string>& values) {
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (i < parameters_.size()) {
      parameters_[i] = values[i];
    } else {
      parameters_.push_back(values[i]);
    }
  }
}

// Parameters from earlier calls stay and are applied to the new key too; ReplaceParameters with an
// empty list removes them.
void LocalizedLabelController::SetText(const std::string& key) {
  SetMode(false, key);
  Rebuild();
}

void LocalizedLabelController::SetText(const std::string& key, const std::vector<std::string>& parameters) {
  // The mode and key are set before the parameters, so the single rebuild in SetParameters already
  // sees both.
  SetMode(false, key);
  SetParameters(parameters);
}

// A braced single text would pick this overload again: the parameters are named as a list.
void LocalizedLabelController::SetText(const std::string& key, const std::string& p1) {
  SetText(key, std::vector<std::string>{p1});
}

void LocalizedLabelController::SetText(const std::string& key, const std::string& p1, const std::string& p2) {
  SetText(key, {p1, p2});
}

void LocalizedLabelController::SetText(const std::string& key, const std::string& p1, const std::string& p2,
                                       const std::string& p3) {
  SetText(key, {p1, p2, p3});
}

void LocalizedLabelController::SetTextDirectly(const std::string& text) {
  SetMode(true, text);
  Rebuild();
}

void LocalizedLabelController::SetTextDirectly(const std::string& text, const std::vector<std::string>& parameters) {
  SetMode(true, text);
  SetParameters(parameters);
}

void LocalizedLabelController::SetTextDirectly(const std::string& text, const std::string& p1) {
  SetTextDirectly(text, std::vector<std::string>{p1});
}

void LocalizedLabelController::SetTextDirectly(const std::string& text, const std::string& p1, const std::string& p2) {
  SetTextDirectly(text, {p1, p2});
}

void LocalizedLabelController::SetTextDirectly(const std::string& text, const std::string& p1, const std::string& p2,
                                               const std::string& p3) {
  SetTextDirectly(text, {p1, p2, p3});
}

void LocalizedLabelController::SetParameter(int index, const std::string& value) {
  if (index < 0) {
    Utility::Exceptions::Throw(ArgumentException(NegativeIndexError, "index"));
    // Keeps a negative index from the cast below, where -1 would turn into the largest size.
    return;
  }
  const auto at = static_cast<std::size_t>(index);
  // Gaps are filled with empty strings: index 3 on a list of one gives four entries, with 1 and 2
  // empty.
  if (at >= parameters_.size()) parameters_.resize(at + 1);
  parameters_[at] = value;
  Rebuild();
}

void LocalizedLabelController::SetParameters(const std::vector<std::string>& parameters) {
  OverwriteParameters(parameters);
  Rebuild();
}

void LocalizedLabelController::SetParameters(const std::string& p1) { SetParameters(std::vector<std::string>{p1}); }

void LocalizedLabelController::SetParameters(const std::string& p1, const std::string& p2) {
  SetParameters(std::vector<std::string>{p1, p2});
}

void LocalizedLabelController::SetParameters(const std::string& p1, const std::string& p2, const std::string& p3) {
  SetParameters(std::vector<std::string>{p1, p2, p3});
}

// Unlike SetParameters this can shorten the list, and an empty list turns formatting off.
void LocalizedLabelController::ReplaceParameters(std::vector<std::string> parameters) {
  parameters_ = std::move(parameters);
  Rebuild();
}

// ---- settings -------------------------------------------------------------------------------

void LocalizedLabelController::SetWrapMode(WrapMode mode) {
  if (mode == wrapMode_) return;
  wrapMode_ = mode;
  Rebuild();
}

void LocalizedLabelController::SetUseNonLocalizedTextInput(bool use) {
  if (use == useNonLocalizedTextInput_) return;
  useNonLocalizedTextInput_ = use;
  Rebuild();
}

void LocalizedLabelController::SetUseLanguageFontForNonLocalized(bool use) {
  if (use == useLanguageFontForNonLocalized_) return;
  useLanguageFontForNonLocalized_ = use;
  Rebuild();
}

// The mode is not changed, unlike in SetText, so a label showing direct text keeps showing it
// after the key changes.
void LocalizedLabelController::SetLocalizedStringKey(const std::string& key) {
  if (key == localizedStringKey_) return;
  localizedStringKey_ = key;
  Rebuild();
}

void LocalizedLabelController::SetMaxWrapLines(int lines) {
  if (lines == maxWrapLines_) return;
  maxWrapLines_ = lines;
  Rebuild();
}

void LocalizedLabelController::SetCaseFormat(Utility::TextCaseFormat format) {
  if (format == caseFormat_) return;
  caseFormat_ = format;
  Rebuild();
}

void LocalizedLabelController::SetAlwaysApplyBiDi(bool apply) {
  if (apply == alwaysApplyBiDi_) return;
  alwaysApplyBiDi_ = apply;
  // Only marks the label, so the rebuild waits for the next UpdateIfDirty.
  MarkDirty();
}

// Rebuilds even for the same font. A null font makes the rebuild stop at its first check, and the
// label stays dirty until a font is set.
void LocalizedLabelController::SetInitialFont(std::shared_ptr<const engine::Font> font) {
  initialFont_ = std::move(font);
  Rebuild();
}

}  // namespace Tessarin::Localization
