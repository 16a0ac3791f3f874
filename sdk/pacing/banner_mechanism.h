#pragma once

#include <memory>
#include <string>
#include <vector>

#include "crosspromo/service/i_ad.h"
#include "engine/core/behaviour.h"
#include "engine/core/coroutine.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "sdk/mediation/i_ads_provider.h"
#include "sdk/pacing/i_banner_mechanism.h"

namespace Vexta {

// Keeps one banner on screen while the game wants one: the mediation provider's banner or, on
// every N-th show (N the remote "YarvBannerInterval"), a cross-promotion banner. It refreshes
// the banner every "BannerRefreshTime" seconds of real time (a refresh is a show), hides it
// under full-screen ads and the more-games page and shows it again after them, and holds a
// show back until the provider exists. A component on the child "BannerMechanism" of the
// SDK's object, made by the facade at core initialization.
//
// A cross-promotion banner is reused across turns until it has been on screen longer than one
// refresh period; one that was destroyed behind the mechanism or whose show failed is dropped
// and the next turn takes a new one. A failure inside the refresh is caught and logged. A show
// held back for the provider counts as a show once it happens, so a full-screen ad hides it.
// Main thread.
class BannerMechanism : public engine::Behaviour, public IBannerMechanism {
 public:
  static constexpr const char* TypeName = "BannerMechanism";
  static constexpr float DefaultRefreshSeconds = 20;
  static constexpr const char* RefreshParseWarning = "yarv banner time refresh parse error: ";
  static constexpr const char* IntervalParseWarning = "qup banner config parse error: ";
  static constexpr const char* RefreshFailedError = "BannerMechanism :: the banner refresh failed: {0}";
  static constexpr const char* CrossPromoShowFailedLog =
      "BannerMechanism :: the cross-promotion banner did not show; the next turn takes a new one";

  // The mechanism; none before the facade made it and after its object is gone.
  static BannerMechanism* Instance() { return instance.get(); }
  // Whether a banner show is in effect; false without mechanism.
  static bool BannerOnScreen();

  // Keeps the provider and follows its banner shows.
  void SetAdsProvider(SdkPart<IAdsProvider> provider) override;
  SdkPart<IAdsProvider> AdsProvider() const { return adsProvider_; }
  // Nothing before ads initialization started, while a banner shows or while a full-screen ad
  // or the more-games page is on screen; otherwise the game wants a banner from now on, and the
  // next one shows (provider, cross-promotion turn, or held back until the provider exists).
  void ShowBanner() override;
  // Takes the banner off the screen; as a user action the game no longer wants one.
  void HideBanner(bool userAction) override;
  void FullscreenAdShowed() override;
  // A full-screen ad closed or failed: the wanted banner comes back.
  void AfterFullscreenAd();
  void MoreGamesShowed() override;
  void AfterMoreGames() override;
  // The provider reported its banner shown: hidden again during a cross-promotion turn.
  void CatchBanner();
  // A refresh: hide and show again, unless the interval is 0 (the provider's own refresh).
  void ReloadBanners();

  // Raised when a cross-promotion banner shows.
  engine::Event<>& BannerShown() override { return bannerShown_; }
  engine::Event<>& BannerShowedEvent() { return bannerShown_; }

  // ---- state (read by tests and the display) -----------------------------------------------
  bool bannerOnScreen() const { return bannerOnScreen_; }
  bool bannerShouldBeShowed() const { return bannerShouldBeShowed_; }
  int count() const { return count_; }
  int interval() const { return interval_; }
  float refreshTimer() const { return refreshTimer_; }
  bool timerRunning() const { return timerRunning_; }
  float yarvBannerTime() const { return yarvBannerTime_; }
  bool yarvOnScreen() const { return yarvOnScreen_; }
  bool interstitialOnScreen() const { return interstitialOnScreen_; }
  bool moreGamesOnScreen() const { return moreGamesOnScreen_; }
  bool bannerQueued() const { return bannerQueued_; }
  const std::shared_ptr<Tessarin::CrossPromo::IAd>& currentlyDisplayedCrossPromoBanner() const {
    return currentlyDisplayedCrossPromoBanner_;
  }

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  static inline engine::Ref<BannerMechanism> instance;

  void ReadRefreshPeriod();
  void ReadInterval();
  void ShowCrossPromoTurn();
  void DropCrossPromoBanner();
  engine::Coroutine ShowWhenProviderExists();

  bool bannerOnScreen_ = false;        // set by a show (either source), cleared by HideBanner
  bool bannerShouldBeShowed_ = false;  // set by ShowBanner, cleared by HideBanner as a user action
  int count_ = 0;                      // banner shows in this run
  int interval_ = 0;                   // the last remote cross-promotion interval
  float timer_ = 0;                    // real time of the last show
  float refreshTimer_ = 0;             // refresh period, seconds; 0 until the first show
  bool timerRunning_ = false;          // set by ShowBanner, cleared by HideBanner
  float yarvBannerTime_ = 0;           // on-screen seconds of the held cross-promotion banner
  bool yarvOnScreen_ = false;          // set by a cross-promotion turn, cleared by HideBanner
  bool interstitialOnScreen_ = false;  // set by FullscreenAdShowed, cleared by AfterFullscreenAd
  bool moreGamesOnScreen_ = false;     // set by MoreGamesShowed, cleared by AfterMoreGames
  bool bannerQueued_ = false;          // a show waits for the provider
  SdkPart<IAdsProvider> adsProvider_;
  std::shared_ptr<Tessarin::CrossPromo::IAd> currentlyDisplayedCrossPromoBanner_;
  engine::Subscription crossPromoShown_;       // BannerShown on the held banner, while it shows
  engine::Subscription crossPromoShowFailed_;  // on the held banner
  engine::Subscription providerBannerShown_;
  std::vector<engine::Subscription> fullscreenResults_;
  engine::Event<> bannerShown_;
};

}  // namespace Vexta
