#pragma once

#include <optional>

#include "platform/vendors/vendor_locator.h"

namespace platform::vendors {

// Moloco's privacy settings; an unset flag is left to the SDK's own default.
struct MolocoPrivacySettings {
  std::optional<bool> isUserConsent;
  std::optional<bool> isAgeRestrictedUser;
  std::optional<bool> isDoNotSell;

  bool operator==(const MolocoPrivacySettings&) const = default;
};

// The privacy part of the Moloco SDK: the settings replace the previous ones as a whole.
class MolocoPrivacy : public VendorLocator<MolocoPrivacy> {
 public:
  virtual ~MolocoPrivacy() = default;
  // Replaces every privacy flag at once (an unset one goes back to the SDK's default).
  virtual void SetPrivacy(const MolocoPrivacySettings& settings) = 0;
};

}  // namespace platform::vendors
