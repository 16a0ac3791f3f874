#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Tessarin::Metadata {

// An ISO 639 language code in its current lower-case form ("DE" -> "de"; the legacy Android
// codes "iw", "in" and "ji" -> "he", "id" and "yi"); nothing for an empty or unknown code.
std::optional<std::string> CanonicalLanguageCode(std::string_view code);
// An ISO 3166 two-letter region code in upper case; nothing for an empty or unknown code.
std::optional<std::string> CanonicalRegionCode(std::string_view code);

}  // namespace Tessarin::Metadata
