#pragma once

#include <array>

#include "framework/consent/consent_type.h"

namespace Tessarin::Consent {

// The order in which views ask: the legal consent before the advertising identifier.
class ConsentPriority {
 public:
  static constexpr std::array<ConsentType, 2> Order = {ConsentType::Legal, ConsentType::AdvertisingIdentifier};

  // The position of the first entry that shares a bit with `type`; the largest int for none.
  static int IndexOf(ConsentType type);
};

}  // namespace Tessarin::Consent
