/*
 * Decides at each show which of two banner sources gets the screen. ShowBanner rereads the remote
 * settings, restarts the timer and picks the source; Update watches that timer and lets
 * ReloadBanners hide and show again. Covering screens go through HideBanner(false), which leaves
 * bannerShouldBeShowed_ set, and that flag lets their end bring the banner back. A show that finds
 * no provider is finished by a coroutine polling once a second.
 */
#include "sdk/pacing/banner_mechanism.h"

#include <exception>
#include <optional>

#include "crosspromo/webview/web_view_ad.h"
#include "engine/core/debug.h"
#include "engine/core/time.h"
#include "framework/logging/log.h"
#include "sdk/facade/sdk_parameters.h"
#include "sdk/facade/vexta.h"
#include "sdk/pacing/cross_promo_ads.h"

namespace Vexta {

using Tessarin::CrossPromo::AdUnit;

namespace {

float Now() { return engine::Time::realtimeSinceStartup(); }

std::string NotANumber(const std::string& text) { return "'" + text + "' is not a number"; }

}  // namespace

bool BannerMechanism::BannerOnScreen() {
  const BannerMechanism* mechanism = Instance();
  return mechanism && mechanism->bannerOnScreen_;
}

void BannerMechanism::Awake() {
  instance = this;
  // All five outcomes, interstitial and video alike, end the cover that FullscreenAdShowed set.
  // The handlers capture this, so their subscriptions are kept for OnDestroy to release.
  for (engine::Event<>* result : {&VEXTA::InterstitialCloseEvent(), &VEXTA::InterstitialFailEvent(),
                                  &VEXTA::VideoCancelEvent(), &VEXTA::VideoFailEvent(), &VEXTA::VideoSuccessEvent()}) {
    fullscreenResults_.push_back(result->Subscribe([this] { AfterFullscreenAd(); }));
  }
}

void BannerMechanism::SetAdsProvider(SdkPart<IAdsProvider> provider) {
  adsProvider_ = provider;
  // The old subscription goes first, so after a swap or a null provider the former one no longer
  // reaches CatchBanner.
  providerBannerShown_.Reset();
  if (provider) providerBannerShown_ = provider->BannerShowEvent().Subscribe([this] { CatchBanner(); });
}

// ---- showing and hiding -------------------------------------------------------------------------

void BannerMechanism::ShowBanner() {
  if (!VEXTA::InitializationComplete() || bannerOnScreen_ || interstitialOnScreen_ || moreGamesOnScreen_) return;
  // This also clears the wanted flag, so the flag must be set after it. The return above comes
  // earlier and leaves an existing wish intact while something covers the screen.
  HideBanner(true);
  bannerShouldBeShowed_ = true;
  ReadRefreshPeriod();
  timerRunning_ = true;
  timer_ = Now();
  ReadInterval();

  // count_ holds the shows so far: with an interval of 3, shows 1, 4 and 7 (counts 0, 3 and 6) are
  // cross-promotion turns. Testing for a positive interval first also avoids a modulo by zero.
  if (interval_ > 0 && count_ % interval_ == 0) {
    ShowCrossPromoTurn();
    if (adsProvider_) adsProvider_->HideBanner();
    ++count_;
    bannerOnScreen_ = true;
  } else if (adsProvider_) {
    adsProvider_->ShowBanner();
    ++count_;
    bannerOnScreen_ = true;
  } else if (!bannerQueued_) {
    bannerQueued_ = true;
    StartCoroutine(ShowWhenProviderExists());
  }
}

void BannerMechanism::ReadRefreshPeriod() {
  const std::string text = VEXTA::GetParameter(SdkParameters::BannerRefreshTime.key);
  if (text.empty()) {
    refreshTimer_ = DefaultRefreshSeconds;
  } else if (const std::optional<double> period = TryParseNumber(text)) {
    refreshTimer_ = static_cast<float>(*period);
  } else {
    // The last period stays; on the first show that is 0, which the check below turns into 20
    // seconds.
    engine::Debug::LogWarning(RefreshParseWarning + NotANumber(text));
  }
  if (refreshTimer_ == 0) refreshTimer_ = DefaultRefreshSeconds;
}

void BannerMechanism::ReadInterval() {
  const std::string text = VEXTA::GetParameter(SdkParameters::YarvBannerInterval.key);
  const std::optional<int> parsed = TryParseInteger(text);
  if (!text.empty() && !parsed) engine::Debug::LogWarning(IntervalParseWarning + NotANumber(text));
  // Unlike the period, an unreadable interval does not keep its last value: it becomes 0, which
  // turns off both cross-promotion turns and ReloadBanners.
  interval_ = parsed.value_or(0);
}

// Without a banner to show nothing shows until the next refresh.
void BannerMechanism::ShowCrossPromoTurn() {
  yarvOnScreen_ = true;
  // A banner another one has replaced on the phone is gone for good.
  const auto webView = std::dynamic_pointer_cast<Tessarin::CrossPromo::WebViewAd>(currentlyDisplayedCrossPromoBanner_);
  if (webView && webView->isDestroyed()) DropCrossPromoBanner();
  if (!currentlyDisplayedCrossPromoBanner_) {
    currentlyDisplayedCrossPromoBanner_ = CrossPromoAds::GetAd(AdUnit::Banner);
    if (!currentlyDisplayedCrossPromoBanner_) return;
    crossPromoShowFailed_ = currentlyDisplayedCrossPromoBanner_->ShowFailed().Subscribe([this] {
      Tessarin::Log::Info(CrossPromoShowFailedLog);
      DropCrossPromoBanner();
    });
  }
  // Subscribed anew each turn, since HideBanner drops it, and before Show, so that an event raised
  // inside that call is heard.
  crossPromoShown_ = currentlyDisplayedCrossPromoBanner_->Shown().Subscribe([this] { bannerShown_.Invoke(); });
  try {
    currentlyDisplayedCrossPromoBanner_->Show();
  } catch (const std::exception& error) {
    Tessarin::Log::ErrorFormat(RefreshFailedError, error.what());
    DropCrossPromoBanner();
  }
}

void BannerMechanism::DropCrossPromoBanner() {
  crossPromoShown_.Reset();
  crossPromoShowFailed_.Reset();
  currentlyDisplayedCrossPromoBanner_ = nullptr;
  yarvBannerTime_ = 0;
}

void BannerMechanism::HideBanner(bool userAction) {
  // Must run before yarvOnScreen_ is cleared, which keeps a second hide from counting the same
  // time again. With a period of 20 s, a banner hidden after 8 s is kept; 15 s more in a later
  // turn make 23, and it is destroyed.
  if (yarvOnScreen_) yarvBannerTime_ += Now() - timer_;
  if (userAction) bannerShouldBeShowed_ = false;
  bannerOnScreen_ = false;
  yarvOnScreen_ = false;
  timerRunning_ = false;
  crossPromoShown_.Reset();
  if (const auto held = currentlyDisplayedCrossPromoBanner_) {
    if (yarvBannerTime_ > refreshTimer_) {
      DropCrossPromoBanner();
      held->Destroy();
    } else {
      held->Hide();
    }
  }
  if (adsProvider_) adsProvider_->HideBanner();
}

// The late show is a show: it counts and is on screen, unless the banner is no longer wanted
// or something covers it by then (its end brings the banner back).
engine::Coroutine BannerMechanism::ShowWhenProviderExists() {
  while (!adsProvider_) co_await engine::WaitForSecondsRealtime(1);
  bannerQueued_ = false;
  if (!bannerShouldBeShowed_ || bannerOnScreen_ || interstitialOnScreen_ || moreGamesOnScreen_) co_return;
  adsProvider_->ShowBanner();
  ++count_;
  bannerOnScreen_ = true;
}

// ---- what covers the banner ---------------------------------------------------------------------

void BannerMechanism::FullscreenAdShowed() {
  interstitialOnScreen_ = true;
  if (bannerOnScreen_) HideBanner(false);
}

void BannerMechanism::AfterFullscreenAd() {
  // Cleared first, or ShowBanner would return at once. If the more-games page is still up it
  // returns anyway, and AfterMoreGames tries again.
  interstitialOnScreen_ = false;
  if (bannerShouldBeShowed_ && !bannerOnScreen_) ShowBanner();
}

void BannerMechanism::MoreGamesShowed() {
  moreGamesOnScreen_ = true;
  if (bannerOnScreen_) HideBanner(false);
}

void BannerMechanism::AfterMoreGames() {
  moreGamesOnScreen_ = false;
  if (bannerShouldBeShowed_ && !bannerOnScreen_) ShowBanner();
}

void BannerMechanism::CatchBanner() {
  if (yarvOnScreen_ && adsProvider_) adsProvider_->HideBanner();
}

// ---- the refresh --------------------------------------------------------------------------------

void BannerMechanism::ReloadBanners() {
  if (interval_ == 0) return;
  // ShowBanner ignores calls while a banner is on screen, so the hide comes first.
  HideBanner(false);
  ShowBanner();
}

void BannerMechanism::Update() {
  if (!timerRunning_ || Now() - timer_ <= refreshTimer_) return;
  try {
    ReloadBanners();
  } catch (const std::exception& error) {
    Tessarin::Log::ErrorFormat(RefreshFailedError, error.what());
  }
}

void BannerMechanism::OnDestroy() {
  fullscreenResults_.clear();
  providerBannerShown_.Reset();
  DropCrossPromoBanner();
}

}  // namespace Vexta
