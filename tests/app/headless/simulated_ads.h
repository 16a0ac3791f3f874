#pragma once

#include <string>
#include <vector>

#include "app/headless/ads_side.h"
#include "game/services/ads_facade.h"

namespace headless {

// An ads side of the tests' own in place of the ads SDK, for a game without the framework's
// services: nothing starts, every ad is ready, and a rewarded ad, once shown, is watched to its
// end (its success is raised by `Answer`, a frame after the request). An interstitial closes at
// once.
class SimulatedAds final : public Halvork::IAdsFacade, public AdsSide {
 public:
  void StartVEXTA() override {}
  bool InitializationComplete() const override { return true; }
  bool BannerMechanismExists() const override { return false; }
  bool IsRewardedReady(const std::string&, bool) override { return true; }
  void ShowRewarded(const std::string& placement) override { pending_.push_back(placement); }
  bool IsInterstitialReady(const std::string&) override { return true; }
  void ShowInterstitial(const std::string& placement) override {
    shown_.push_back("interstitial " + placement);
    interstitialClose.Invoke();
  }
  void ShowBanner() override {}

  engine::Event<>& VideoSuccessEvent() override { return videoSuccess; }
  engine::Event<>& VideoFailEvent() override { return videoFail; }
  engine::Event<>& VideoCancelEvent() override { return videoCancel; }
  engine::Event<>& InterstitialCloseEvent() override { return interstitialClose; }
  engine::Event<>& InterstitialFailEvent() override { return interstitialFail; }
  engine::Event<>& InitializationStartEvent() override { return initializationStart; }

  // Finishes the rewarded ads shown so far; each one watched is named in `shown()`.
  void Answer() override {
    std::vector<std::string> answering;
    answering.swap(pending_);
    for (const std::string& placement : answering) {
      shown_.push_back("rewarded " + placement);
      videoSuccess.Invoke();
    }
  }
  // What was shown since the last call, in order.
  std::vector<std::string> TakeShown() override {
    std::vector<std::string> shown;
    shown.swap(shown_);
    return shown;
  }

 private:
  std::vector<std::string> pending_;
  std::vector<std::string> shown_;
  engine::Event<> videoSuccess, videoFail, videoCancel, interstitialClose, interstitialFail, initializationStart;
};

}  // namespace headless
