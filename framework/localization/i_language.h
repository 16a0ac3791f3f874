#pragma once

#include <string>

#include "framework/metadata/culture_info.h"

namespace Tessarin::Localization {

// A configured language as the localization service hands it out.
class ILanguage {
 public:
  virtual ~ILanguage() = default;
  // The identifier, compared without regard to case ("English", "Hebrew").
  virtual const std::string& Name() const = 0;
  // The language's own name for display.
  virtual const std::string& TranslatedName() const = 0;
  virtual bool RightToLeft() const = 0;
  // The culture whose case rules the language's texts follow (see Language).
  virtual const Metadata::CultureInfo& CultureInfo() const = 0;
};

}  // namespace Tessarin::Localization
