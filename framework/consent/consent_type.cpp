#include "framework/consent/consent_type.h"

#include "framework/utility/to_text.h"

namespace Tessarin::Consent {

std::string ToString(ConsentType type) {
  if (auto name = Serialization::Json::EnumToName(type)) return std::string(*name);
  std::string text;
  int rest = static_cast<int>(type);
  for (const auto& entry : kConsentTypeNames) {
    const int bits = static_cast<int>(entry.value);
    // Single flags only: a bit no member names is shown as its number.
    if (bits == 0 || (bits & (bits - 1)) != 0 || (rest & bits) == 0) continue;
    text += (text.empty() ? "" : ", ") + std::string(entry.name);
    rest &= ~bits;
  }
  if (rest != 0) text += (text.empty() ? "" : ", ") + std::to_string(rest);
  return text;
}

std::string ToString(ConsentStatus status) { return ToText(status); }

}  // namespace Tessarin::Consent
