#pragma once

#include <optional>
#include <string>
#include <vector>

#include "framework/consent/consent.h"

namespace Tessarin::Consent {

// The outcome of one consent view or of one ask: the decisions collected, or an error.
class ConsentViewResult {
 public:
  // A success with its decisions, or a failure with its error text.
  explicit ConsentViewResult(std::vector<Consent> consents) : consents_(std::move(consents)) {}
  explicit ConsentViewResult(std::string error) : error_(std::move(error)) {}

  // Present for a failure; then Consents() is absent.
  const std::optional<std::string>& Error() const { return error_; }
  const std::optional<std::vector<Consent>>& Consents() const { return consents_; }
  bool IsSuccess() const { return !error_.has_value(); }

  friend bool operator==(const ConsentViewResult&, const ConsentViewResult&) = default;

 private:
  std::optional<std::string> error_;
  std::optional<std::vector<Consent>> consents_;
};

}  // namespace Tessarin::Consent
