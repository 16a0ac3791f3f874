/*
 * Passes a language name from a scene event to the localization service, checking the parameter
 * first and then the service, so a failed check ends in a logged error.
 */
#include "framework/localization/localization_commands.h"

#include "framework/core/core.h"
#include "framework/localization/i_localization_service.h"
#include "framework/logging/log.h"

namespace Tessarin::Localization {

void LocalizationCommands::SetActiveLanguage(const LanguageParam* parameter) {
  if (!parameter) {
    Log::Error(MissingParameterError);
    return;
  }
  const auto service = Core::Localization();
  if (!service) {
    Log::Error(MissingServiceError);
    return;
  }
  // The explicit view picks the overload that takes a name.
  service->SetActiveLanguage(std::string_view(parameter->language));
}

void LocaleCommands::SetActiveLanguage(const LanguageParam* parameter) {
  Log::Warning(ObsoleteWarning);
  LocalizationCommands::SetActiveLanguage(parameter);
}

}  // namespace Tessarin::Localization
