#pragma once

#include <set>
#include <string>

#include "framework/firebase/i_firebase_remote_config.h"

namespace Vexta {

// Which attribution sources may have revenue events sent for them, per network, from the
// remote lists "FB_REVENUE_WHITELIST", "FB_REVENUE_BLACKLIST", "AF_REVENUE_WHITELIST" and
// "AF_REVENUE_BLACKLIST" (comma-separated, blanks around each name trimmed). A source is
// allowed when it is not in the network's blacklist and, when its whitelist is not empty, is
// in the whitelist.
class RevenueSources {
 public:
  static constexpr const char* FbWhitelistKey = "FB_REVENUE_WHITELIST";
  static constexpr const char* FbBlacklistKey = "FB_REVENUE_BLACKLIST";
  static constexpr const char* AfWhitelistKey = "AF_REVENUE_WHITELIST";
  static constexpr const char* AfBlacklistKey = "AF_REVENUE_BLACKLIST";
  static constexpr const char* FbCheckLog = "AdImpressionTracker :: IsFbWhitelisted :: source=>{0} :: isWhitelisted=>{1}";
  static constexpr const char* AfCheckLog = "AdImpressionTracker :: IsAfWhitelisted :: source=>{0} :: isWhitelisted=>{1}";

  // Replaces the four lists with those of a remote-configuration result; a list the result
  // does not hold becomes empty.
  void Read(const Tessarin::Firebase::RemoteParameters& parameters);
  // Each check logs its answer (framework logger, Info).
  bool IsFacebookAllowed(const std::string& source) const;
  bool IsAppsFlyerAllowed(const std::string& source) const;

  // The four source lists as last read.
  const std::set<std::string>& facebookWhitelist() const { return facebookWhitelist_; }
  const std::set<std::string>& facebookBlacklist() const { return facebookBlacklist_; }
  const std::set<std::string>& appsFlyerWhitelist() const { return appsFlyerWhitelist_; }
  const std::set<std::string>& appsFlyerBlacklist() const { return appsFlyerBlacklist_; }

 private:
  std::set<std::string> facebookWhitelist_, facebookBlacklist_, appsFlyerWhitelist_, appsFlyerBlacklist_;
};

}  // namespace Vexta
