#pragma once

#include <string>
#include <vector>

#include "game/services/ads_facade.h"
#include "sdk/facade/vexta.h"

namespace headless {

// The ads side of the headless run: the ads SDK starts for real on the phone's simulated
// vendors, while the shows are the run's own: every ad is ready, and a rewarded ad, once
// shown, is watched to its end (its success is raised by `Answer`, a frame after the request).
// An interstitial closes at once.
class SimulatedAds final : public Halvork::IAdsFacade {
 public:
  // Without `startsSdk` (a game without the framework's services, as in tests) the start does
  // nothing and only the shows are played.
  explicit SimulatedAds(bool startsSdk = true) : startsSdk_(startsSdk) {}

  void StartVEXTA() override {
    if (startsSdk_) Vexta::VEXTA::StartVEXTA();
  }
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
  void Answer() {
    std::vector<std::string> answering;
    answering.swap(pending_);
    for (const std::string& placement : answering) {
      shown_.push_back("rewarded " + placement);
      videoSuccess.Invoke();
    }
  }
  // What was shown since the last call, in order.
  std::vector<std::string> TakeShown() {
    std::vector<std::string> shown;
    shown.swap(shown_);
    return shown;
  }

 private:
  bool startsSdk_;
  std::vector<std::string> pending_;
  std::vector<std::string> shown_;
  engine::Event<> videoSuccess, videoFail, videoCancel, interstitialClose, interstitialFail, initializationStart;
};

}  // namespace headless
