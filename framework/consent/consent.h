#pragma once

#include <optional>
#include <string>

#include "framework/consent/consent_type.h"

namespace Tessarin::Consent {

// One decision about one consent type, optionally about one outside service, named by its
// consent-platform template identifier.
class Consent {
 public:
  // A decision about one service's template, or (without an identifier) about the type as a whole.
  Consent(ConsentType type, std::optional<std::string> serviceIdentifier, ConsentStatus status)
      : type_(type), serviceIdentifier_(std::move(serviceIdentifier)), status_(status) {}
  Consent(ConsentType type, ConsentStatus status) : type_(type), status_(status) {}

  // What the decision is about and what it is; the identifier is absent for a whole type.
  ConsentType Type() const { return type_; }
  const std::optional<std::string>& ServiceIdentifier() const { return serviceIdentifier_; }
  ConsentStatus Status() const { return status_; }

  friend bool operator==(const Consent&, const Consent&) = default;

 private:
  ConsentType type_;
  std::optional<std::string> serviceIdentifier_;
  ConsentStatus status_;
};

}  // namespace Tessarin::Consent
