#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/coroutine.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "game/services/ads_facade.h"

namespace Halvork {

// The game's only door to ads, for the whole run: it starts the SDK, shows the banner once
// the SDK can, shows rewarded ads for the game's offers and interstitials under the game's
// own pacing (remote parameters, on top of the SDK's own). While a full-screen ad shows, the
// game's time stands still and its audio is paused; every ad result restores both.
//
// With no SDK facade bound, every rewarded or interstitial request fails at once through
// its failure callback and no banner shows.
class AdManager : public engine::Behaviour {
 public:
  using Action = std::function<void()>;

  static inline engine::Ref<AdManager> Instance;

  static constexpr float kFirstInterstitialTime = 90;
  // The banner waits for the SDK's banner mechanism, looking once a second (real time).
  static constexpr int kBannerWaitSeconds = 30;
  static constexpr const char* kBannerNeverReadyWarning =
      "AdManager: the ads SDK has no banner mechanism after 30 s; no banner in this run.";

  // Earliest game time (scaled seconds since the start) for the next interstitial.
  float interstitialTime = kFirstInterstitialTime;
  // Interstitial requests counted by the pacing.
  int interstitialFrequency = 0;
  // Passing requests counted towards the first interstitial.
  int firstIntCount = 1;

  // Only one rewarded request is pending: a new one first ends the pending one through its
  // failure callback. When no ad is ready, `failed` runs at once. Each callback may be empty.
  void ShowRewarded(const std::string& placementName, Action finished, Action skipped, Action failed);
  // Never makes the caller wait: when the pacing holds the ad back, `close` runs at once;
  // when the SDK has none ready, `failed` does. Each callback may be empty.
  void ShowInterstitial(const std::string& placementName, Action close = {}, Action failed = {});
  // Waits for the SDK's banner mechanism (up to 30 s), then shows the banner if the remote
  // switch is on.
  void ShowBanner();
  // The next interstitial no earlier than the remote time interval from now.
  void InterstitialTimeReset();
  // True once `firstIntCount` has reached the remote first placement; else counts it up.
  bool CheckFirstSession();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  bool CheckInterstitial();
  void OnRewardedResult(Action AdManager::*outcome);
  void OnInterstitialResult(std::vector<Action> AdManager::*outcome);
  // Ends the pending rewarded request, if any, as failed.
  void EndPendingRewarded();
  engine::Coroutine BannerStart();
  engine::Coroutine BannerAtEndOfFrame();

  std::shared_ptr<IAdsFacade> facade_;
  Action rewardedFinishedAction;
  Action rewardedSkippedAction;
  Action rewardedFailedAction;
  bool rewardedPending_ = false;
  std::vector<Action> interstitialCloseAction;
  std::vector<Action> interstitialFailedAction;
  std::vector<engine::Subscription> resultSubscriptions_;
  engine::Subscription initializationStart_;
};

}  // namespace Halvork
