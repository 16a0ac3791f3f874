/*
 * Sends each show to the provider or to a held cross-promotion ad and raises the outcome through
 * the On... methods. A show handed on is bounded by AwaitResult, and its success, failure or
 * cancel must pass TakeResult; the failure of a show that found no ad skips that check, as no wait
 * was started. A cross-promotion ad that closed, failed or timed out is released and the next one
 * requested at once. lastPlacement_ is shared by these paths and names the latest request, because
 * the cross-promotion ad's events carry no placement.
 */
#include "sdk/pacing/rewarded_mechanism.h"

#include <optional>

#include "framework/core/core.h"
#include "framework/core/main_thread_continuation.h"
#include "sdk/facade/sdk_parameters.h"
#include "sdk/facade/vexta.h"
#include "sdk/pacing/cross_promo_ads.h"
#include "sdk/pacing/remote_configuration_reading.h"

namespace Vexta {

using Tessarin::CrossPromo::AdUnit;
using Tessarin::CrossPromo::Rewarded;

void RewardedMechanism::Initialize() {
  remoteReading_ = FollowRemoteConfiguration(*this, [this] { GetConfiguration(); });
  coreWillDeinitialize_ = Core::WillDeinitialize().Subscribe([self = engine::Ref<RewardedMechanism>(this)] {
    Tessarin::ContinueOnMainThread([self] {
      if (self) self->DeinitializeCrossPromo();
    });
  });
}

void RewardedMechanism::GetConfiguration(const std::vector<std::string>&) {
  // Read first, so that the preload below already sees the switch.
  if (VEXTA::GetParameter(SdkParameters::CpRewardedPossibleFirst.key) == "TRUE") firstNonCPFired_ = true;
  const std::string interval = VEXTA::GetParameter(SdkParameters::YarvRewardedInterval.key);
  if (!interval.empty()) {
    const std::optional<int> parsed = TryParseInteger(interval);
    cpRewardedInterval_ = parsed.value_or(0);
    if (parsed > 0 && !cpRewarded_ && firstNonCPFired_) LoadCrossPromo();
  }
  const std::string maxNumber = VEXTA::GetParameter(SdkParameters::YarvRewardedMaxNumber.key);
  if (!maxNumber.empty()) cpRewardedMaxNumber_ = ParseIntegerOr(maxNumber, -1);
}

void RewardedMechanism::SetAdsProvider(SdkPart<IAdsProvider> provider) {
  if (adsProvider_ || !provider) return;
  adsProvider_ = provider;
  // Cached, display and click events go straight through: they do not end a show, and passing them
  // to TakeResult would stop the time-out too early.
  providerHandlers_.push_back(provider->VideoCachedSuccessfulEvent().Subscribe([this] { OnVideoCachedSuccessfulEvent(); }));
  providerHandlers_.push_back(
      provider->VideoDisplayEvent().Subscribe([this](const std::string& placement) { OnVideoDisplayEvent(placement); }));
  // The results go through TakeResult, so that one after the time-out is dropped.
  providerHandlers_.push_back(provider->VideoSuccessEvent().Subscribe([this] {
    if (timeout_.TakeResult()) OnVideoSuccessEvent();
  }));
  providerHandlers_.push_back(provider->VideoFailEvent().Subscribe([this](const std::string& placement) {
    if (timeout_.TakeResult()) OnVideoFailEvent(placement);
  }));
  providerHandlers_.push_back(provider->VideoCanceledEvent().Subscribe([this] {
    if (timeout_.TakeResult()) OnVideoCanceledEvent();
  }));
  providerHandlers_.push_back(provider->VideoClickEvent().Subscribe([this] { OnVideoClickEvent(); }));
}

// ---- showing ------------------------------------------------------------------------------------

void RewardedMechanism::ShowRewarded(const std::string& placement) {
  // With an interval of 3 and a working provider, the counter is 0, 1, 2 on three shows and the
  // third is the cross-promotion turn. A turn that cannot be taken leaves the counter growing, so
  // the following show tries again.
  lastPlacement_ = placement;
  // A cross-promotion turn; without an ad or past the cap the provider gets the show.
  if (cpRewardedInterval_ > 0 && normalAdsCounter_ + 1 >= cpRewardedInterval_ && ShowCrossPromo()) return;
  if (adsProvider_ && adsProvider_->IsVideoAvailable(placement)) {
    // From the first provider show on, IsRewardedReady counts cross-promotion as well.
    firstNonCPFired_ = true;
    ++normalAdsCounter_;
    AwaitResult(false);
    adsProvider_->ShowVideo(placement);
    return;
  }
  // An interval of 0 reaches cross-promotion only here, as a fallback; a negative one goes
  // straight on to the failure.
  if (cpRewardedInterval_ >= 0 && ShowCrossPromo()) return;
  StartCoroutine(FailAtEndOfFrame());
}

bool RewardedMechanism::ShowCrossPromo() {
  if (!cpRewarded_) LoadCrossPromo();
  // Both refusals come before a counter changes or the wait starts, so the caller can still go on
  // to the provider.
  if (!cpRewarded_ || !IsCpRewardedAllowed()) return false;
  normalAdsCounter_ = 0;
  ++cpRewardedCounter_;
  AwaitResult(true);
  cpRewarded_->Show();
  return true;
}

bool RewardedMechanism::IsRewardedReady(const std::string& placement, bool withCP) {
  if (adsProvider_ && adsProvider_->IsVideoAvailable(placement)) return true;
  if (!firstNonCPFired_) return false;
  // Without `withCP` the answer covers only an ad that is already held, and the query loads
  // nothing.
  if (withCP && !cpRewarded_) LoadCrossPromo();
  return cpRewarded_ != nullptr;
}

bool RewardedMechanism::IsRewardedShowed() { return adsProvider_ && adsProvider_->IsVideoShowed(); }

bool RewardedMechanism::IsCpRewardedReady() {
  if (!cpRewarded_) LoadCrossPromo();
  return cpRewarded_ != nullptr;
}

bool RewardedMechanism::IsCpRewardedAllowed() const {
  return cpRewardedMaxNumber_ < 0 || cpRewardedCounter_ < cpRewardedMaxNumber_;
}

// ---- the held cross-promotion ad ----------------------------------------------------------------

// Only when none is held.
void RewardedMechanism::LoadCrossPromo() {
  if (cpRewardedInterval_ < 0 || cpRewarded_) return;
  cpRewarded_ = std::dynamic_pointer_cast<Rewarded>(CrossPromoAds::GetAd(AdUnit::Rewarded));
  if (!cpRewarded_) return;
  const std::shared_ptr<Rewarded> ad = cpRewarded_;
  cpHandlers_.push_back(ad->Clicked().Subscribe([this] { OnVideoClickEvent(); }));
  cpHandlers_.push_back(ad->Shown().Subscribe([this] { OnVideoDisplayEvent(lastPlacement_); }));
  // The captured copy ties a close to the ad that closed, even if another is held by then. It also
  // keeps that ad alive until the handlers are cleared.
  cpHandlers_.push_back(ad->Hidden().Subscribe([this, ad] { StartCoroutine(AfterClose(ad)); }));
  cpHandlers_.push_back(ad->ShowFailed().Subscribe([this] { StartCoroutine(AfterFailure()); }));
}

void RewardedMechanism::ReleaseCrossPromo() {
  cpHandlers_.clear();
  if (const std::shared_ptr<Rewarded> ad = std::exchange(cpRewarded_, nullptr)) ad->Destroy();
}

void RewardedMechanism::DeinitializeCrossPromo() { ReleaseCrossPromo(); }

engine::Coroutine RewardedMechanism::AfterClose(std::shared_ptr<Rewarded> ad) {
  co_await engine::WaitForEndOfFrame();
  // GrantReward is asked only when the result is accepted, so a close after the time-out raises
  // neither success nor cancel.
  if (timeout_.TakeResult()) {
    if (ad->GrantReward()) {
      OnVideoSuccessEvent();
    } else {
      OnVideoCanceledEvent();
    }
  }
  // The time-out may have put a fresh ad in place during the wait; that one must stay.
  if (cpRewarded_ == ad) ReleaseCrossPromo();
  LoadCrossPromo();
}

engine::Coroutine RewardedMechanism::AfterFailure() {
  co_await engine::WaitForEndOfFrame();
  if (timeout_.TakeResult()) OnVideoFailEvent(lastPlacement_);
  ReleaseCrossPromo();
  LoadCrossPromo();
}

engine::Coroutine RewardedMechanism::FailAtEndOfFrame() {
  co_await engine::WaitForEndOfFrame();
  OnVideoFailEvent(lastPlacement_);
}

// ---- the time-out -------------------------------------------------------------------------------

void RewardedMechanism::AwaitResult(bool crossPromo) {
  timeout_.Await(lastPlacement_, [this, crossPromo] {
    // A cross-promotion ad that never closed is given up; the next show takes a fresh one.
    if (crossPromo) {
      // The replacement comes before the event, so a handler that asks for another show at once
      // can find the new ad.
      ReleaseCrossPromo();
      LoadCrossPromo();
    }
    OnVideoFailEvent(lastPlacement_);
  });
}

// ---- results ------------------------------------------------------------------------------------

void RewardedMechanism::OnVideoCachedSuccessfulEvent() { videoCachedSuccessful_.Invoke(); }
void RewardedMechanism::OnVideoDisplayEvent(const std::string& placement) { videoDisplay_.Invoke(placement); }
void RewardedMechanism::OnVideoSuccessEvent() { videoSuccess_.Invoke(); }
void RewardedMechanism::OnVideoFailEvent(const std::string& placement) { videoFail_.Invoke(placement); }
void RewardedMechanism::OnVideoCanceledEvent() { videoCanceled_.Invoke(); }
void RewardedMechanism::OnVideoClickEvent() { videoClick_.Invoke(); }

void RewardedMechanism::OnDestroy() {
  // These handlers hold a bare `this` and must not outlive the component.
  providerHandlers_.clear();
  cpHandlers_.clear();
  remoteReading_.Reset();
  coreWillDeinitialize_.Reset();
}

}  // namespace Vexta
