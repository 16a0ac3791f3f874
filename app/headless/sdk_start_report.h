#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/event.h"

namespace headless {

// Reports the ads SDK's start-up as it happens, one line a step: the core's start, the first
// consent decision, the first remote-configuration result, the attribution result and the
// start of the ads, each with the seconds since the report began. Made once the game has
// started (and with it the SDK and Core), in the frame it started.
class SdkStartReport {
 public:
  // Each line also goes to `print` as it is noted (an empty `print` only keeps them).
  explicit SdkStartReport(std::function<void(const std::string&)> print);

  // The lines so far, "sdk: <step> (<seconds> s)".
  const std::vector<std::string>& lines() const { return lines_; }

 private:
  void Note(const std::string& step);
  void FollowServices();

  std::function<void(const std::string&)> print_;
  float startedAt_;
  bool consentNoted_ = false;
  bool remoteNoted_ = false;
  std::vector<std::string> lines_;
  std::vector<engine::Subscription> subscriptions_;
};

}  // namespace headless
