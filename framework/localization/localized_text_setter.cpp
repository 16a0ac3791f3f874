#include "framework/localization/localized_text_setter.h"

#include "engine/core/game_object.h"
#include "framework/logging/log.h"

namespace Tessarin::Localization {

void LocalizedTextSetter::Initialize() {
  if (!localizedStringKey_.empty()) {
    const LocalizedEntry& entry = Text()->localizedEntry();
    const std::string& content = entry.isValueLocalizedStringKey ? entry.localizedStringKey : entry.rawString;
    if (content.empty()) {
      SetLocalizedText(std::make_shared<LocalizedText>(localizedStringKey_));
      localizedStringKey_.clear();
    } else {
      Log::ErrorFormat(0, gameObject(), LegacyKeyError, localizedStringKey_, entry.localizedStringKey);
    }
  }
  LocalizedTextComponent::Initialize();
}

void LocalizedTextSetter::TextUpdated() { textChanged_.Invoke(Text()->Value()); }

}  // namespace Tessarin::Localization
