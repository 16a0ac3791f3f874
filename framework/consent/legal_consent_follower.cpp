#include "framework/consent/legal_consent_follower.h"

namespace Tessarin::Consent {

void LegalConsentFollower::Start(IConsentService& consentService) {
  if (consentService.GetConsentStatus(templateId_) == ConsentStatus::Unknown) {
    apply_(false);
  } else {
    Apply(consentService);
  }
  subscription_ = consentService.ConsentChanged().Subscribe([this, &consentService](ConsentType type) {
    if (Overlaps(type, ConsentType::Legal)) Apply(consentService);
  });
}

void LegalConsentFollower::Apply(const IConsentService& consentService) const {
  switch (consentService.GetConsentStatus(templateId_)) {
    case ConsentStatus::Granted: apply_(true); break;
    case ConsentStatus::Denied: apply_(false); break;
    case ConsentStatus::Unknown: break;
  }
}

}  // namespace Tessarin::Consent
