/*
 * Chooses for each show between the provider and one held cross-promotion ad, and turns what
 * either reports into close, display, click and failure events. ShowInterstitial starts the
 * time-out through AwaitResult before it hands a show on, and the close or failure then has to
 * pass TakeResult to be raised. The held ad and its handlers are set up together and dropped
 * together, at the latest in ReleaseCrossPromo. Initialize and SetAdsProvider do not depend on
 * each other's order.
 */
#include "sdk/pacing/interstitial_mechanism.h"

#include <optional>

#include "framework/core/core.h"
#include "framework/core/main_thread_continuation.h"
#include "sdk/facade/sdk_parameters.h"
#include "sdk/facade/vexta.h"
#include "sdk/pacing/banner_mechanism.h"
#include "sdk/pacing/cross_promo_ads.h"
#include "sdk/pacing/remote_configuration_reading.h"

namespace Vexta {

using Tessarin::CrossPromo::AdUnit;

void InterstitialMechanism::Initialize() {
  remoteReading_ = FollowRemoteConfiguration(*this, [this] { GetConfiguration(); });
  coreWillDeinitialize_ = Core::WillDeinitialize().Subscribe([self = engine::Ref<InterstitialMechanism>(this)] {
    Tessarin::ContinueOnMainThread([self] {
      if (self) self->DeinitializeCrossPromo();
    });
  });
}

void InterstitialMechanism::GetConfiguration() {
  // The switch is read before the interval, because the preload below needs firstNonCPFired_.
  if (VEXTA::GetParameter(SdkParameters::CpInterstitialPossibleFirst.key) == "TRUE") firstNonCPFired_ = true;
  const std::string interval = VEXTA::GetParameter(SdkParameters::YarvInterstitialInterval.key);
  if (!interval.empty()) {
    const std::optional<int> parsed = TryParseInteger(interval);
    // Text that is no integer gives 0, which leaves cross-promotion as a fallback; "-1" turns it
    // off, and an empty value keeps the current interval. An empty optional is not greater than 0,
    // so bad text loads nothing here.
    cpInterstitialInterval_ = parsed.value_or(0);
    if (parsed > 0 && !cpInterstitial_ && firstNonCPFired_) LoadCrossPromo();
  }
  const std::string maxNumber = VEXTA::GetParameter(SdkParameters::YarvInterstitialMaxNumber.key);
  if (!maxNumber.empty()) cpInterstitialMaxNumber_ = ParseIntegerOr(maxNumber, -1);
}

void InterstitialMechanism::SetAdsProvider(SdkPart<IAdsProvider> provider) {
  if (adsProvider_ || !provider) return;
  adsProvider_ = provider;
  // The results go through TakeResult, so that one after the time-out is dropped.
  providerHandlers_.push_back(provider->EndOfAdEvent().Subscribe([this] {
    if (timeout_.TakeResult()) OnClose();
  }));
  providerHandlers_.push_back(provider->InterstitialClickedEvent().Subscribe([this] { interstitialClick_.Invoke(); }));
  providerHandlers_.push_back(provider->InterstitialDisplayEvent().Subscribe(
      [this](const std::string& placement) { interstitialDisplay_.Invoke(placement); }));
  providerHandlers_.push_back(provider->AdFailEvent().Subscribe([this] {
    if (timeout_.TakeResult()) interstitialFail_.Invoke();
  }));
}

// ---- showing ------------------------------------------------------------------------------------

void InterstitialMechanism::ShowInterstitial(const std::string& placement) {
  lastPlacement_ = placement;
  // With an interval of 3 the counter is 0, 1, 2 on three shows: the provider gets the first two,
  // and the third is the cross-promotion turn, since 2 + 1 >= 3. If no ad can be had or the cap is
  // reached, a ready provider gets the show and the counter keeps growing, so the next show is a
  // turn again.
  if (cpInterstitialInterval_ > 0 && normalAdsCounter_ + 1 >= cpInterstitialInterval_ && IsCpInterstitialReady() &&
      IsCpInterstitialAllowed()) {
    firstNonCPFired_ = true;
    ShowCrossPromo();
    return;
  }
  if (adsProvider_ && adsProvider_->IsInterstitialReady(placement)) {
    ++normalAdsCounter_;
    // The wait starts before the call, so a result raised inside ShowAdWithLocation already finds
    // it; started afterwards, it would run on for a show that had ended.
    AwaitResult(false);
    adsProvider_->ShowAdWithLocation(placement);
    return;
  }
  if (cpInterstitialInterval_ >= 0 && IsCpInterstitialReady() && IsCpInterstitialAllowed()) {
    ShowCrossPromo();
    return;
  }
  StartCoroutine(FailAtEndOfFrame());
}

void InterstitialMechanism::ShowCrossPromo() {
  normalAdsCounter_ = 0;
  ++cpInterstitialCounter_;
  AwaitResult(true);
  cpInterstitial_->Show();
}

bool InterstitialMechanism::IsInterstitialReady(const std::string& placement) {
  if (adsProvider_ && adsProvider_->IsInterstitialReady(placement)) return true;
  return firstNonCPFired_ && IsCpInterstitialReady();
}

void InterstitialMechanism::StartCachingInterstitial() {
  if (adsProvider_) adsProvider_->StartCachingInterstitial();
}

bool InterstitialMechanism::IsCpInterstitialReady() {
  if (!cpInterstitial_) LoadCrossPromo();
  return cpInterstitial_ != nullptr;
}

bool InterstitialMechanism::IsCpInterstitialAllowed() const {
  // A cap of 2 allows shows while the counter is 0 or 1; a cap of 0 allows none.
  return cpInterstitialMaxNumber_ < 0 || cpInterstitialCounter_ < cpInterstitialMaxNumber_;
}

// ---- the held cross-promotion ad ----------------------------------------------------------------

void InterstitialMechanism::LoadCrossPromo() {
  if (cpInterstitialInterval_ < 0 || cpInterstitial_) return;
  cpInterstitial_ = CrossPromoAds::GetAd(AdUnit::Interstitial);
  if (!cpInterstitial_) return;
  cpHandlers_.push_back(cpInterstitial_->Clicked().Subscribe([this] { interstitialClick_.Invoke(); }));
  cpHandlers_.push_back(cpInterstitial_->Shown().Subscribe([this] { OnCrossPromoShown(); }));
  // Both endings wait for the end of the frame, because ReleaseCrossPromo destroys the ad and
  // these handlers, which must not happen while the ad is still raising the event.
  cpHandlers_.push_back(cpInterstitial_->Hidden().Subscribe([this] { StartCoroutine(AfterClose()); }));
  cpHandlers_.push_back(cpInterstitial_->ShowFailed().Subscribe([this] { StartCoroutine(AfterFailure()); }));
}

void InterstitialMechanism::ReleaseCrossPromo() {
  // Handlers go first, so nothing that Destroy raises comes back here.
  cpHandlers_.clear();
  if (const auto ad = std::exchange(cpInterstitial_, nullptr)) ad->Destroy();
}

void InterstitialMechanism::DeinitializeCrossPromo() { ReleaseCrossPromo(); }

void InterstitialMechanism::OnCrossPromoShown() {
  if (BannerMechanism::BannerOnScreen()) {
    VEXTA::HideBanner();
    showBannerAgain_ = true;
  }
  interstitialDisplay_.Invoke(lastPlacement_);
}

void InterstitialMechanism::ShowBannerAgain() {
  if (!std::exchange(showBannerAgain_, false)) return;
  VEXTA::ShowBanner();
}

void InterstitialMechanism::OnClose() {
  ShowBannerAgain();
  interstitialClose_.Invoke();
}

engine::Coroutine InterstitialMechanism::AfterClose() {
  co_await engine::WaitForEndOfFrame();
  ReleaseCrossPromo();
  if (timeout_.TakeResult()) OnClose();
}

engine::Coroutine InterstitialMechanism::AfterFailure() {
  co_await engine::WaitForEndOfFrame();
  ReleaseCrossPromo();
  if (timeout_.TakeResult()) interstitialFail_.Invoke();
}

engine::Coroutine InterstitialMechanism::FailAtEndOfFrame() {
  co_await engine::WaitForEndOfFrame();
  interstitialFail_.Invoke();
}

// ---- the time-out -------------------------------------------------------------------------------

void InterstitialMechanism::AwaitResult(bool crossPromo) {
  timeout_.Await(lastPlacement_, [this, crossPromo] {
    // Releasing removes the ad's handlers, so it can report nothing more; a provider's late result
    // is stopped by TakeResult instead.
    if (crossPromo) ReleaseCrossPromo();
    ShowBannerAgain();
    interstitialFail_.Invoke();
  });
}

void InterstitialMechanism::OnDestroy() {
  // The handlers capture a bare `this`, so they must end with the component.
  providerHandlers_.clear();
  cpHandlers_.clear();
  remoteReading_.Reset();
  coreWillDeinitialize_.Reset();
}

}  // namespace Vexta
