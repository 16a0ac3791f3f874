/*
 * Turns rewarded and banner requests into failure events raised by a coroutine at the end of the
 * frame, after the show call has returned, and hands consent on only once initialized.
 */
#include "sdk/mediation/no_fill_ads_provider.h"

#include "framework/logging/log.h"
#include "sdk/facade/sdk_consent_handler.h"

namespace Vexta {

void NoFillAdsProvider::Initialize(bool) {
  initialized_ = true;
  Tessarin::Log::Info(NoNetworkInfo);
  SdkConsentHandler::SetConsent();
}

void NoFillAdsProvider::SetConsent(bool hasConsent) {
  consent_ = hasConsent;
  if (initialized_) SdkConsentHandler::SetConsent();
}

void NoFillAdsProvider::ShowVideo(const std::string& placement) { StartCoroutine(FailVideoAtEndOfFrame(placement)); }

void NoFillAdsProvider::ShowBanner() { StartCoroutine(BannerNotShownAtEndOfFrame()); }

// The placement is taken by value because the coroutine outlives the caller's string.
engine::Coroutine NoFillAdsProvider::FailVideoAtEndOfFrame(std::string placement) {
  co_await engine::WaitForEndOfFrame();
  videoFail_.Invoke(placement);
}

engine::Coroutine NoFillAdsProvider::BannerNotShownAtEndOfFrame() {
  co_await engine::WaitForEndOfFrame();
  bannerNotShown_.Invoke();
}

}  // namespace Vexta
