/*
 * Builds an entry from one text and resolves it on each call, so a key entry follows the active
 * language without storing a translation.
 */
#include "framework/localization/localized_entry.h"

#include "engine/core/application.h"
#include "framework/core/core.h"
#include "framework/localization/i_localization_service.h"

namespace Tessarin::Localization {

LocalizedEntry::LocalizedEntry(std::string text, bool isKey) : isValueLocalizedStringKey(isKey) {
  (isKey ? localizedStringKey : rawString) = std::move(text);
}

std::string LocalizedEntry::GetTranslatedString() const {
  if (!isValueLocalizedStringKey) return rawString;
  if (::engine::Application::isPlaying()) {
    if (const auto service = Core::Localization()) {
      std::string text;
      // The result is ignored because a failed look-up also leaves its fall-back text in the
      // string.
      service->TryGetString(localizedStringKey, text);
      return text;
    }
  }
  return localizedStringKey;
}

}  // namespace Tessarin::Localization
