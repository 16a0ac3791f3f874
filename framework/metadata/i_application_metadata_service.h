#pragma once

#include <string>

#include "framework/core/core_service_contract.h"

namespace Tessarin::Metadata {

// Who the app is: its package identifier and its terms and privacy links.
class IApplicationMetadataService : public virtual ICoreService {
 public:
  // The Android application id.
  virtual const std::string& StoreApplicationIdentifier() const = 0;
  // The links for the device language when the configuration has one, else the general ones;
  // with `shouldGetMobileView` asking for the mobile layout. Empty when there is no link.
  virtual std::string GetPrivacyPolicyUrl(bool shouldGetMobileView = false) const = 0;
  virtual std::string GetTermsOfServiceUrl(bool shouldGetMobileView = false) const = 0;
};

}  // namespace Tessarin::Metadata
