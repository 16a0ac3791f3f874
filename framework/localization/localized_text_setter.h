#pragma once

#include <string>

#include "engine/core/event.h"
#include "framework/localization/localized_text_component.h"

namespace Tessarin::Localization {

// Hands the current text of its LocalizedText to whatever is bound to textChanged. A key kept
// from the older form (localizedStringKey) is taken over at initialisation when the text has
// no content yet; otherwise that is an error and the text stays.
class LocalizedTextSetter : public LocalizedTextComponent {
 public:
  static constexpr const char* LegacyKeyError =
      "LocalizedTextSetter contains legacy localization key ({0}), but it cannot be restored to already filled "
      "localizedText ({1}).";

  // Raised with the current text after each recomputation; a refresh (initialisation, language
  // change) raises it twice, once for its recomputation and once for itself.
  engine::Event<const std::string&>& textChanged() { return textChanged_; }
  // The older form's key (formerly serialized as "localeKey").
  const std::string& localizedStringKey() const { return localizedStringKey_; }
  void SetLegacyKey(std::string key) { localizedStringKey_ = std::move(key); }

 protected:
  void Initialize() override;
  void TextUpdated() override;

 private:
  engine::Event<const std::string&> textChanged_;
  std::string localizedStringKey_;
};

// Former name.
class LocaleTextSetter : public LocalizedTextSetter {};

}  // namespace Tessarin::Localization
