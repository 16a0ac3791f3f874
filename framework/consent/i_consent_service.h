#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "framework/consent/consent.h"
#include "framework/consent/consent_view_result.h"
#include "framework/core/core_service_contract.h"
#include "framework/utility/task.h"

namespace Tessarin::Consent {

// The user's privacy consents for the whole app, asked for through the configured consent
// views. Other services read consents by template identifier or by type and follow the two
// change events, which are raised on the main thread.
class IConsentService : public virtual ICoreService {
 public:
  // One decided type, once per distinct type of an applied answer.
  virtual engine::Event<ConsentType>& ConsentChanged() = 0;
  // Every consent of an applied answer: (type, template identifier or none, status).
  virtual engine::Event<ConsentType, const std::optional<std::string>&, ConsentStatus>& ConsentStatusChanged() = 0;

  // The consents of one single type (a combination warns and gives none).
  virtual std::vector<Consent> GetConsents(ConsentType consentType) const = 0;
  // The last status received for a template identifier; Unknown when none was.
  virtual ConsentStatus GetConsentStatus(const std::string& serviceId) const = 0;
  // Runs the views configured for the types, in priority order, and applies what they answer
  // once all have answered.
  virtual Utility::Task<ConsentViewResult> AskForConsentAsync(ConsentType consentType) = 0;
  // Opens the legal consent management of the view configured for exactly Legal.
  virtual Utility::Task<ConsentViewResult> OpenConsentManagementAsync() = 0;
};

}  // namespace Tessarin::Consent
