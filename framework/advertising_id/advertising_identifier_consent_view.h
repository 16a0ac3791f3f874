#pragma once

#include <memory>

#include "framework/consent/i_consent_view.h"

namespace Tessarin::AdvertisingId {

// The view for the advertising-identifier consent: the platform's limit-ad-tracking choice,
// read through the advertising-identifier service. It has no consent management.
class AdvertisingIdentifierConsentView final : public Consent::IConsentView,
                                               public std::enable_shared_from_this<AdvertisingIdentifierConsentView> {
 public:
  static constexpr const char* NoServiceFailure = "The advertising identifier service is not available.";

  Consent::ConsentType SupportedConsentTypes() const override { return Consent::ConsentType::AdvertisingIdentifier; }
  // There is nothing to manage: the platform's setting decides.
  bool SupportsConsentManagement() const { return false; }
  // One consent (AdvertisingIdentifier, no template, the answer's status); an error message
  // in the answer does not make it a failure.
  Utility::Task<Consent::ConsentViewResult> Show() override;
  // Not supported: throws NotImplementedException.
  Utility::Task<Consent::ConsentViewResult> ShowLegalConsentManagement() override;
};

}  // namespace Tessarin::AdvertisingId
