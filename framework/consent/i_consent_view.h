#pragma once

#include "framework/consent/consent_type.h"
#include "framework/consent/consent_view_result.h"
#include "framework/utility/task.h"

namespace Tessarin::Consent {

// A way of asking for consent: a platform screen, a platform setting. The consent service
// creates a fresh view for every ask.
class IConsentView {
 public:
  virtual ~IConsentView() = default;
  // The types this view can ask for.
  virtual ConsentType SupportedConsentTypes() const = 0;
  // Asks the user (or the platform); completes with the decisions or an error.
  virtual Utility::Task<ConsentViewResult> Show() = 0;
  // Opens the screen on which the user reviews and changes the legal consents.
  virtual Utility::Task<ConsentViewResult> ShowLegalConsentManagement() = 0;
};

}  // namespace Tessarin::Consent
