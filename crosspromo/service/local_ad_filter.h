#pragma once

#include <chrono>
#include <mutex>
#include <string>
#include <unordered_map>

#include "crosspromo/service/i_ad_filter.h"

namespace Tessarin::CrossPromo {

// The service's filter on a device: an offer may be shown unless its promoted app is
// installed, which Android answers through the engine's player activity: a launch intent for
// the package means installed. An error on the way counts as not installed.
//
// Each package's answer is kept for AnswerLifetime of the engine clock's time, so that the
// per-frame availability checks of every unit cost no bridge calls; an app installed or removed
// meanwhile is seen once the answer has expired. Safe from any thread.
class LocalAdFilter final : public IAdFilter {
 public:
  static constexpr std::chrono::seconds AnswerLifetime{5};

  void Initialize() override {}
  void Deinitialize() override {}
  bool CanShowAd(const AdFilterArgs& args) override;

 private:
  struct Answer {
    bool canShow;
    std::chrono::system_clock::time_point expires;
  };

  // Three bridge calls: the player's activity, its package manager, the launch intent.
  static bool AskAndroid(const std::string& bundleId);

  std::mutex mutex_;
  std::unordered_map<std::string, Answer> answers_;  // guarded by mutex_
};

// A filter that lets every offer through, for builds without a device.
class EditorAdFilter final : public IAdFilter {
 public:
  void Initialize() override {}
  void Deinitialize() override {}
  bool CanShowAd(const AdFilterArgs&) override { return true; }
};

}  // namespace Tessarin::CrossPromo
