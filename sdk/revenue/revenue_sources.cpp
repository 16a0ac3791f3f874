/*
 * Turns four comma-separated remote parameters into sets of names and answers from them, per
 * network, whether a source passes; until `Read` has run all four sets are empty, so every source
 * passes.
 */
#include "sdk/revenue/revenue_sources.h"

#include "framework/logging/log.h"
#include "sdk/facade/string_extensions.h"

namespace Vexta {

namespace {

// Blanks, tabs and line ends around a name are not part of it.
std::string_view Trimmed(std::string_view text) {
  constexpr std::string_view kBlanks = " \t\r\n";
  const auto first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  // With " ab " the first kept index is 1 and the last is 2, so the length is 2 - 1 + 1 = 2.
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

std::set<std::string> ListOf(const Tessarin::Firebase::RemoteParameters& parameters, const char* key) {
  std::set<std::string> names;
  const auto found = parameters.find(key);
  if (found == parameters.end()) return names;
  // The set keeps one copy of a repeated name: "a, b,a" gives "a" and "b".
  for (const std::string& piece : Utils::SplitWithoutEmpty(found->second, ',')) names.emplace(Trimmed(piece));
  return names;
}

bool Allowed(const std::set<std::string>& whitelist, const std::set<std::string>& blacklist, const std::string& source) {
  // The blacklist wins over the whitelist: a source in both is refused. Names must match exactly,
  // so "Net" and "net" differ.
  return !blacklist.contains(source) && (whitelist.empty() || whitelist.contains(source));
}

}  // namespace

void RevenueSources::Read(const Tessarin::Firebase::RemoteParameters& parameters) {
  facebookWhitelist_ = ListOf(parameters, FbWhitelistKey);
  facebookBlacklist_ = ListOf(parameters, FbBlacklistKey);
  appsFlyerWhitelist_ = ListOf(parameters, AfWhitelistKey);
  appsFlyerBlacklist_ = ListOf(parameters, AfBlacklistKey);
}

bool RevenueSources::IsFacebookAllowed(const std::string& source) const {
  const bool allowed = Allowed(facebookWhitelist_, facebookBlacklist_, source);
  Tessarin::Log::InfoFormat(FbCheckLog, source, allowed ? "True" : "False");
  return allowed;
}

bool RevenueSources::IsAppsFlyerAllowed(const std::string& source) const {
  const bool allowed = Allowed(appsFlyerWhitelist_, appsFlyerBlacklist_, source);
  Tessarin::Log::InfoFormat(AfCheckLog, source, allowed ? "True" : "False");
  return allowed;
}

}  // namespace Vexta
