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
  LegalConsentFollower(std::string templateId, std::function<void(bool granted)> apply)
      : templateId_(std::move(templateId)), apply_(std::move(apply)) {}

  void Start(IConsentService& consentService);
  void Stop() { subscription_.Reset(); }
  bool isFollowing() const { return static_cast<bool>(subscription_); }

 private:
  void Apply(const IConsentService& consentService) const;

  std::string templateId_;
  std::function<void(bool)> apply_;
  engine::Subscription subscription_;
};

}  // namespace Tessarin::Consent
