/*
 * Checks app events and purchases against limits on names, parameter count and currency, returning
 * the first problem as text or an empty string. Each public check tests its own name or currency,
 * then shares ParametersProblem(), which does not examine parameter values.
 */
#include "platform/vendors/facebook/app_event_rules.h"

#include <algorithm>
#include <cctype>

namespace platform::vendors {

namespace {

constexpr std::size_t kMaxNameLength = 40;
constexpr std::size_t kMaxParameters = 25;

// The cast matters: std::isalnum is undefined for negative char values.
bool Alphanumeric(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }

// "_level-up 2" passes, but "-level" fails on its first character; 40 characters are accepted, 41
// are not.
bool ValidName(const std::string& name) {
  if (name.empty() || name.size() > kMaxNameLength) return false;
  if (!Alphanumeric(name.front()) && name.front() != '_') return false;
  return std::all_of(name.begin(), name.end(), [](char c) { return Alphanumeric(c) || c == '_' || c == '-' || c == ' '; });
}

std::string ParametersProblem(const AppEventParameters& parameters) {
  if (parameters.size() > kMaxParameters) return "more than 25 parameters";
  for (const auto& [name, value] : parameters) {
    if (!ValidName(name)) return "parameter name \"" + name + "\" is not allowed";
  }
  return {};
}

}  // namespace

std::string AppEventProblem(const std::string& name, const AppEventParameters& parameters) {
  if (!ValidName(name)) return "event name \"" + name + "\" is not allowed";
  return ParametersProblem(parameters);
}

std::string PurchaseProblem(const std::string& currency, const AppEventParameters& parameters) {
  const bool letters = std::all_of(currency.begin(), currency.end(),
                                   [](char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; });
  // all_of is true for an empty text, so the size test rejects that; "usd" passes, as case is not
  // checked.
  if (currency.size() != 3 || !letters) return "currency \"" + currency + "\" is not a three-letter code";
  return ParametersProblem(parameters);
}

}  // namespace platform::vendors
