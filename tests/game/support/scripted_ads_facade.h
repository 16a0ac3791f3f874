#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/services/ads_facade.h"

namespace game_testing {

// An ads SDK facade a test scripts: what is ready, and the results it raises on demand. It
// records every call the game makes, in order ("ShowRewarded VIP_bucket_open_reward").
class ScriptedAdsFacade final : public Halvork::IAdsFacade {
 public:
  bool rewardedReady = false;
  bool interstitialReady = false;
  bool initializationComplete = false;
  bool bannerMechanism = false;
  std::vector<std::string> calls;

  void StartVEXTA() override { calls.push_back("StartVEXTA"); }
  bool InitializationComplete() const override { return initializationComplete; }
  bool BannerMechanismExists() const override { return bannerMechanism; }
  bool IsRewardedReady(const std::string& placement, bool withCP) override {
    calls.push_back("IsRewardedReady " + placement + (withCP ? " withCP" : ""));
    return rewardedReady;
  }
  void ShowRewarded(const std::string& placement) override { calls.push_back("ShowRewarded " + placement); }
  bool IsInterstitialReady(const std::string& placement) override {
    calls.push_back("IsInterstitialReady " + placement);
    return interstitialReady;
  }
  void ShowInterstitial(const std::string& placement) override { calls.push_back("ShowInterstitial " + placement); }
  void ShowBanner() override { calls.push_back("ShowBanner"); }

  engine::Event<>& VideoSuccessEvent() override { return videoSuccess; }
  engine::Event<>& VideoFailEvent() override { return videoFail; }
  engine::Event<>& VideoCancelEvent() override { return videoCancel; }
  engine::Event<>& InterstitialCloseEvent() override { return interstitialClose; }
  engine::Event<>& InterstitialFailEvent() override { return interstitialFail; }
  engine::Event<>& InitializationStartEvent() override { return initializationStart; }

  // Ads initialization starts, as the SDK does it.
  void StartInitialization() {
    initializationComplete = true;
    initializationStart.Invoke();
  }
  // How many times the game called `call` ("ShowBanner", "ShowInterstitial interstitial").
  int Count(const std::string& call) const {
    int n = 0;
    for (const auto& c : calls) n += c == call ? 1 : 0;
    return n;
  }

  engine::Event<> videoSuccess, videoFail, videoCancel, interstitialClose, interstitialFail, initializationStart;
};

// Binds a scripted facade for the scope's life.
class AdsFacadeScope {
 public:
  AdsFacadeScope() { Halvork::IAdsFacade::Bind(fake); }
  ~AdsFacadeScope() { Halvork::IAdsFacade::Bind(nullptr); }
  AdsFacadeScope(const AdsFacadeScope&) = delete;
  AdsFacadeScope& operator=(const AdsFacadeScope&) = delete;

  ScriptedAdsFacade* operator->() const { return fake.get(); }
  ScriptedAdsFacade& operator*() const { return *fake; }

 private:
  std::shared_ptr<ScriptedAdsFacade> fake = std::make_shared<ScriptedAdsFacade>();
};

}  // namespace game_testing
