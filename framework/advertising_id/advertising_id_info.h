#pragma once

#include <optional>
#include <string>

#include "framework/consent/consent_type.h"

namespace Tessarin::AdvertisingId {

// One answer about the device's advertising identifier. The identifier is personal data:
// never log it in clear (see MaskedAdvertisingId).
struct AdvertisingIdInfo {
  bool IsSupported = false;
  std::optional<std::string> Id;
  Consent::ConsentStatus ConsentStatus = Consent::ConsentStatus::Unknown;
  std::optional<std::string> ErrorMessage;

  friend bool operator==(const AdvertisingIdInfo&, const AdvertisingIdInfo&) = default;
};

// What log lines show of an identifier: whether there is one, never its value.
std::string MaskedAdvertisingId(const std::optional<std::string>& id);

}  // namespace Tessarin::AdvertisingId
