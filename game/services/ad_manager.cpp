/*
 * Stands between the game and the ad SDK: it decides whether an ad may run, pauses the game around
 * it and returns the outcome to the caller. A rewarded request keeps one set of three callbacks,
 * while interstitial callbacks collect in lists. SDK events then pick the matching callbacks,
 * clear the rest, resume the game and run them. Awake connects these events before starting the
 * SDK, and Start arranges the banner.
 */
#include "game/services/ad_manager.h"

#include <utility>

#include "engine/audio/audio_listener.h"
#include "engine/core/debug.h"
#include "engine/core/lifetime.h"
#include "engine/core/time.h"
#include "game/services/remote_data.h"
#include "game/services/remote_text.h"
#include "game/tools/instance_claim.h"

namespace Halvork {

namespace {

float GameTime() { return engine::Time::time(); }

void PauseGame() {
  engine::Time::SetTimeScale(0);
  engine::AudioListener::SetPause(true);
}

void ResumeGame() {
  // Resuming sets normal speed, not the speed from before the pause.
  engine::Time::SetTimeScale(1);
  engine::AudioListener::SetPause(false);
}

void Run(const AdManager::Action& action) {
  if (action) action();
}

}  // namespace

void AdManager::Awake() {
  if (!FeskTools::ClaimInstance(Instance, this, this)) return;
  engine::DontDestroyOnLoad(gameObject());
  facade_ = IAdsFacade::Bound();
  if (!facade_) return;
  // The handlers hold a bare pointer to this object, so OnDestroy must drop the subscriptions.
  resultSubscriptions_.push_back(
      facade_->VideoSuccessEvent().Subscribe([this] { OnRewardedResult(&AdManager::rewardedFinishedAction); }));
  resultSubscriptions_.push_back(
      facade_->VideoFailEvent().Subscribe([this] { OnRewardedResult(&AdManager::rewardedFailedAction); }));
  resultSubscriptions_.push_back(
      facade_->VideoCancelEvent().Subscribe([this] { OnRewardedResult(&AdManager::rewardedSkippedAction); }));
  resultSubscriptions_.push_back(facade_->InterstitialCloseEvent().Subscribe(
      [this] { OnInterstitialResult(&AdManager::interstitialCloseAction); }));
  resultSubscriptions_.push_back(facade_->InterstitialFailEvent().Subscribe(
      [this] { OnInterstitialResult(&AdManager::interstitialFailedAction); }));
  facade_->StartVEXTA();
}

void AdManager::Start() {
  if (!facade_) return;
  if (facade_->InitializationComplete()) {
    ShowBanner();
    return;
  }
  initializationStart_ = facade_->InitializationStartEvent().Subscribe([this] {
    initializationStart_.Reset();
    StartCoroutine(BannerAtEndOfFrame());
  });
}

void AdManager::OnDestroy() {
  resultSubscriptions_.clear();
  initializationStart_.Reset();
}

engine::Coroutine AdManager::BannerAtEndOfFrame() {
  co_await engine::WaitForEndOfFrame();
  ShowBanner();
}

void AdManager::ShowBanner() {
  if (facade_) StartCoroutine(BannerStart());
}

engine::Coroutine AdManager::BannerStart() {
  // Checks at once and then after each one-second wait. A limit of 3 would mean checks at 0, 1, 2
  // and 3 seconds before giving up.
  for (int waited = 0; !facade_->BannerMechanismExists(); ++waited) {
    if (waited == kBannerWaitSeconds) {
      engine::Debug::LogWarning(kBannerNeverReadyWarning);
      co_return;
    }
    // Real time, because the game's time scale is zero while an ad has it paused.
    co_await engine::WaitForSecondsRealtime(1);
  }
  // The remote switch is read after the wait, so a value that arrived meanwhile counts.
  if (RemoteData::BANNERS_ACTIVE()) facade_->ShowBanner();
}

void AdManager::EndPendingRewarded() {
  if (rewardedPending_) OnRewardedResult(&AdManager::rewardedFailedAction);
}

void AdManager::ShowRewarded(const std::string& placementName, Action finished, Action skipped, Action failed) {
  // A request still waiting for its result is ended as failed, so its caller gets an answer before
  // its callbacks are overwritten.
  EndPendingRewarded();
  if (!facade_ || !facade_->IsRewardedReady(placementName, false)) {
    Run(failed);
    return;
  }
  // Callbacks and flag are set before the SDK is called, so a result raised during that call finds
  // them.
  rewardedFinishedAction = std::move(finished);
  rewardedSkippedAction = std::move(skipped);
  rewardedFailedAction = std::move(failed);
  rewardedPending_ = true;
  PauseGame();
  facade_->ShowRewarded(placementName);
  // With this switch on, a rewarded ad also restarts the interstitial pacing, both the time and
  // the count.
  if (RemoteData::RV_RESET_INT_QUE()) {
    InterstitialTimeReset();
    interstitialFrequency = 0;
  }
}

// The pending request is over before its callback runs, so a callback may ask for the next ad.
void AdManager::OnRewardedResult(Action AdManager::*outcome) {
  // The chosen callback is taken out before all three are cleared. An empty one is skipped by Run.
  const Action action = std::exchange(this->*outcome, nullptr);
  rewardedFinishedAction = nullptr;
  rewardedSkippedAction = nullptr;
  rewardedFailedAction = nullptr;
  rewardedPending_ = false;
  ResumeGame();
  Run(action);
}

void AdManager::ShowInterstitial(const std::string& placementName, Action close, Action failed) {
  if (!facade_ || !facade_->IsInterstitialReady(placementName)) {
    Run(failed);
    return;
  }
  // The pacing counts only requests the SDK could serve while the remote switch is on.
  if (RemoteData::INTERSTITIALS_ACTIVE() && CheckInterstitial() && CheckFirstSession()) {
    if (close) interstitialCloseAction.push_back(std::move(close));
    if (failed) interstitialFailedAction.push_back(std::move(failed));
    PauseGame();
    facade_->ShowInterstitial(placementName);
    return;
  }
  // A request held back by the pacing counts as closed, so the caller carries on as it would after
  // an ad.
  Run(close);
}

bool AdManager::CheckInterstitial() {
  ++interstitialFrequency;
  const std::string dependency = ToUpperAscii(TrimBlanks(RemoteData::INTERSTITIAL_AD_INTERVAL_DEPENDENCY()));
  const bool timeOk = GameTime() >= interstitialTime;
  const int interval = RemoteData::INTERSTITIAL_AD_FREQUENCY_INTERVAL();
  // With an interval of 3, requests 3, 6 and 9 pass. Zero or less turns the count rule off, so it
  // passes every time.
  const bool frequencyOk = interval <= 0 || interstitialFrequency % interval == 0;
  // Trimmed and upper-cased, " or " matches here. Any word other than OR and AND holds every
  // interstitial back.
  if (dependency == "OR") return timeOk || frequencyOk;
  if (dependency == "AND") return timeOk && frequencyOk;
  return false;
}

void AdManager::OnInterstitialResult(std::vector<Action> AdManager::*outcome) {
  // A failed ad starts a new waiting time just as a closed one does.
  InterstitialTimeReset();
  // The callbacks move to a local list first, so one that asks for another interstitial can't
  // alter the list being run.
  const std::vector<Action> actions = std::exchange(this->*outcome, {});
  interstitialCloseAction.clear();
  interstitialFailedAction.clear();
  ResumeGame();
  for (const Action& action : actions) action();
}

void AdManager::InterstitialTimeReset() {
  // The earliest game time for the next ad: at 100 seconds with an interval of 30, the time rule
  // passes from 130.
  interstitialTime = GameTime() + static_cast<float>(RemoteData::INTERSTITIAL_AD_TIME_INTERVAL());
}

bool AdManager::CheckFirstSession() {
  // Holds back the first requests that pass the pacing. With a setting of 2, the first two are
  // refused and the third goes through.
  if (firstIntCount >= RemoteData::SHOW_FIRST_INT_AT_PLACEMENT()) return true;
  ++firstIntCount;
  return false;
}

}  // namespace Halvork
