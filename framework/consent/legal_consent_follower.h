#pragma once

#include <functional>
#include <string>

#include "engine/core/event.h"
#include "framework/consent/i_consent_service.h"

namespace Tessarin::Consent {

// Keeps a switch in line with the legal consent of one consent-platform template: Start
// applies the status known now and follows every later legal consent change, so a withdrawal
// always reaches the switch. Privacy comes first: a status still unknown at Start switches off
// (nothing is collected on a guess); a later change to unknown applies nothing. Main thread.
class LegalConsentFollower {
 public:
  // Follows the template `templateId`; `apply` gets true for granted, false otherwise.
  LegalConsentFollower(std::string templateId, std::function<void(bool granted)> apply)
      : templateId_(std::move(templateId)), apply_(std::move(apply)) {}

  // Applies the status now and subscribes to later changes; a second Start replaces the first
  // subscription.
  void Start(IConsentService& consentService);
  // Stops following (the switch keeps its last value); isFollowing tells whether Start is in force.
  void Stop() { subscription_.Reset(); }
  bool isFollowing() const { return static_cast<bool>(subscription_); }

 private:
  void Apply(const IConsentService& consentService) const;

  std::string templateId_;
  std::function<void(bool)> apply_;
  engine::Subscription subscription_;
};

}  // namespace Tessarin::Consent
