#pragma once

#include <string>

#include "engine/core/component.h"

namespace Tessarin::Localization {

// The parameter of a language switch bound to a scene event: the language's name.
class LanguageParam : public engine::Component {
 public:
  std::string language;
};

// The event command that switches the language by name.
class LocalizationCommands {
 public:
  static constexpr const char* MissingParameterError = "LocalizationCommands.SetActiveLanguage needs a LanguageParam.";
  static constexpr const char* MissingServiceError =
      "LocalizationCommands.SetActiveLanguage needs a registered localization service.";

  // SetActiveLanguage(parameter->language) of the localization service; without a parameter or
  // a service an error is logged and nothing changes.
  static void SetActiveLanguage(const LanguageParam* parameter);
};

// Former form of LocalizationCommands.
class LocaleCommands {
 public:
  static constexpr const char* ObsoleteWarning =
      "LocaleCommands is obsolete and will be removed in the future. Use LocalizationCommands instead.";

  // The warning, then LocalizationCommands::SetActiveLanguage.
  static void SetActiveLanguage(const LanguageParam* parameter);
};

}  // namespace Tessarin::Localization
