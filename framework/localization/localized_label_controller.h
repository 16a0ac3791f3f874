#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/ui/font.h"
#include "framework/localization/i_label.h"
#include "framework/localization/i_language_change_observer.h"
#include "framework/localization/label_text_layout.h"
#include "framework/utility/text_utility.h"

namespace Tessarin::Localization {

class ILocalizationService;
class ILocalizedLabel;
class LocalizationConfigNode;

// Everything a localized label does apart from being a UI element: it chooses the text (a
// translation of its key or a given text, with parameters), applies the letter case, puts
// right-to-left text into display order, picks a font that can draw the text, shrinks and wraps
// it to the view's rectangle (LabelTextLayout) and hands the result to the view. It observes
// the localization service and rebuilds on each language change.
//
// A rebuild runs only while something changed (dirty), a view is attached and active and the
// label has its own font. Each one first tries to register with the localization service;
// while the core has not finished starting it stops there, the label keeps its old text and
// it rebuilds once the core has started. Main thread only.
class LocalizedLabelController : public ILanguageChangeObserver, public ILabel {
 public:
  static constexpr const char* NullKeyWarning = "Setting null reference as a key. Make sure this was intended!";
  static constexpr const char* FormatError =
      "Incorrect parameters count ({0}) in label using translated string key \"{1}\". FormatException message: {2}";
  static constexpr const char* NegativeIndexError = "Index has to be greater than 0";
  // Added to a font's line height when no font configuration names the font.
  static constexpr float DefaultLineHeightOffset = 1;

  // A controller without a view; nothing is shown before Initialize.
  LocalizedLabelController();
  ~LocalizedLabelController() override;
  LocalizedLabelController(const LocalizedLabelController&) = delete;
  LocalizedLabelController& operator=(const LocalizedLabelController&) = delete;

  // Attaches the view: its font becomes the label's own font, and the controller registers
  // with the localization service when there is one.
  void Initialize(ILocalizedLabel* view);
  // Unregisters from the localization service.
  void Deinitialize();
  void MarkDirty() { isDirty_ = true; }
  // Rebuilds when dirty (see the class comment).
  void UpdateIfDirty();
  // MarkDirty, then UpdateIfDirty.
  void Rebuild();

  // ILabel.
  void SetText(const std::string& key) override;
  void SetText(const std::string& key, const std::vector<std::string>& parameters) override;
  void SetText(const std::string& key, const std::string& p1) override;
  void SetText(const std::string& key, const std::string& p1, const std::string& p2) override;
  void SetText(const std::string& key, const std::string& p1, const std::string& p2, const std::string& p3) override;
  void SetTextDirectly(const std::string& text) override;
  void SetTextDirectly(const std::string& text, const std::vector<std::string>& parameters) override;
  void SetTextDirectly(const std::string& text, const std::string& p1) override;
  void SetTextDirectly(const std::string& text, const std::string& p1, const std::string& p2) override;
  void SetTextDirectly(const std::string& text, const std::string& p1, const std::string& p2,
                       const std::string& p3) override;
  void SetParameter(int index, const std::string& value) override;
  void SetParameters(const std::vector<std::string>& parameters) override;
  void SetParameters(const std::string& p1) override;
  void SetParameters(const std::string& p1, const std::string& p2) override;
  void SetParameters(const std::string& p1, const std::string& p2, const std::string& p3) override;

  // Settings; each setter stores and rebuilds when the value changes.
  WrapMode wrapMode() const { return wrapMode_; }
  void SetWrapMode(WrapMode mode);
  bool useNonLocalizedTextInput() const { return useNonLocalizedTextInput_; }
  void SetUseNonLocalizedTextInput(bool use);
  const std::string& nonLocalizedText() const { return nonLocalizedText_; }
  bool useLanguageFontForNonLocalized() const { return useLanguageFontForNonLocalized_; }
  void SetUseLanguageFontForNonLocalized(bool use);
  const std::string& localizedStringKey() const { return localizedStringKey_; }
  void SetLocalizedStringKey(const std::string& key);
  // Former name of localizedStringKey.
  const std::string& localeKey() const { return localizedStringKey_; }
  const std::vector<std::string>& parameters() const { return parameters_; }
  // Replaces the whole list.
  void ReplaceParameters(std::vector<std::string> parameters);
  int maxWrapLines() const { return maxWrapLines_; }
  void SetMaxWrapLines(int lines);
  Utility::TextCaseFormat caseFormat() const { return caseFormat_; }
  void SetCaseFormat(Utility::TextCaseFormat format);
  bool alwaysApplyBiDi() const { return alwaysApplyBiDi_; }
  // Kept for older labels; has no effect on the text.
  void SetAlwaysApplyBiDi(bool apply);

  // The label's own font, shown whenever the language needs no replacement; null before
  // Initialize.
  const std::shared_ptr<const engine::Font>& InitialFont() const { return initialFont_; }
  void SetInitialFont(std::shared_ptr<const engine::Font> font);
  // Whether the view shows another font than the label's own.
  bool UsingReplacementFont() const { return usingReplacementFont_; }
  bool RegisteredInLocalizationService() const { return registeredInLocalizationService_; }
  float PreferredWidth() const { return preferredWidth_; }
  float PreferredHeight() const { return preferredHeight_; }
  bool isDirty() const { return isDirty_; }
  // Former switch; always false.
  bool ApplyBiDi() const { return false; }

  // The wrap rules and the layout that measures with them.
  LabelTextSplitting& splitting() { return splitting_; }
  const LabelTextLayout& layout() const { return layout_; }

  // ILanguageChangeObserver.
  void OnRegisteredToLanguageChanges() override { registeredInLocalizationService_ = true; }
  void OnUnregisteredFromLanguageChanges() override { registeredInLocalizationService_ = false; }
  void OnLanguageChanged(const std::shared_ptr<ILanguage>& language) override;
  void OnLanguageChanged(const std::string& languageName) override;

 private:
  void TryRegister();
  void Unregister();
  // The text before case and display order; format errors fall back to the unformatted text.
  std::string ChooseLogicalText(const std::shared_ptr<ILocalizationService>& service);
  std::shared_ptr<const engine::Font> ChooseFont(const std::shared_ptr<ILocalizationService>& service,
                                                 const std::string& displayText) const;
  float LineHeightOffset(const engine::Font& font);
  void SetMode(bool useNonLocalized, const std::string& text);
  // Replaces or appends parameters from index 0 on, keeping the rest.
  void OverwriteParameters(const std::vector<std::string>& values);

  // Serialized with the label.
  WrapMode wrapMode_ = WrapMode::NotAllowed;
  bool useNonLocalizedTextInput_ = false;
  std::string nonLocalizedText_;
  bool useLanguageFontForNonLocalized_ = false;
  std::string localizedStringKey_;
  std::vector<std::string> parameters_;
  int maxWrapLines_ = 0;  // 0: no limit
  Utility::TextCaseFormat caseFormat_ = Utility::TextCaseFormat::Raw;

  bool usingReplacementFont_ = false;            // set by each rebuild's font choice and by Initialize
  bool registeredInLocalizationService_ = false;  // set and cleared by the service's callbacks
  std::shared_ptr<const engine::Font> initialFont_;  // the view's font at Initialize, or SetInitialFont
  float preferredWidth_ = 0;                     // set by each completed rebuild
  float preferredHeight_ = 0;
  bool isDirty_ = true;                          // set by every change, cleared by a completed rebuild
  bool alwaysApplyBiDi_ = false;
  ILocalizedLabel* label_ = nullptr;             // set by Initialize, cleared by Deinitialize
  std::weak_ptr<ILocalizationService> service_;  // the service registered with
  engine::Subscription coreStarted_;             // while a rebuild waits for the core's start
  std::shared_ptr<LocalizationConfigNode> fontSettings_;  // the node the line-height offsets come from

  LabelTextSplitting splitting_;
  LabelTextLayout layout_{splitting_};
};

}  // namespace Tessarin::Localization
