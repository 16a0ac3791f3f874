#pragma once

#include <string>

#include "engine/core/behaviour.h"
#include "sdk/mediation/i_ads_provider.h"

namespace Vexta {

// The provider of an app built without a mediation network: it has no ad to give and says so.
// Nothing is ever ready or available; a rewarded show fails at the end of its frame, a banner
// show reports that no banner is shown, an interstitial show does nothing (as a network with
// nothing loaded). The consent hand-over still reaches the further ad networks.
class NoFillAdsProvider final : public engine::Behaviour, public IAdsProvider {
 public:
  static constexpr const char* TypeName = "NoFillAdsProvider";
  static constexpr const char* NoNetworkInfo = "NoFillAdsProvider :: no mediation network in this build; no ad will fill";

  engine::Event<>& AdFailEvent() override { return adFail_; }
  engine::Event<>& EndOfAdEvent() override { return endOfAd_; }
  engine::Event<>& InterstitialCachedSuccessfulEvent() override { return interstitialCached_; }
  engine::Event<>& InterstitialCachedFailEvent() override { return interstitialCacheFailed_; }
  engine::Event<const std::string&>& InterstitialDisplayEvent() override { return interstitialDisplay_; }
  engine::Event<>& InterstitialClickedEvent() override { return interstitialClicked_; }
  engine::Event<>& GetInterstitialRequestEvent() override { return interstitialRequest_; }
  engine::Event<>& VideoCachedSuccessfulEvent() override { return videoCached_; }
  engine::Event<>& VideoCachedFailEvent() override { return videoCacheFailed_; }
  engine::Event<const std::string&>& VideoDisplayEvent() override { return videoDisplay_; }
  engine::Event<>& VideoSuccessEvent() override { return videoSuccess_; }
  engine::Event<const std::string&>& VideoFailEvent() override { return videoFail_; }
  engine::Event<>& VideoCanceledEvent() override { return videoCanceled_; }
  engine::Event<>& VideoClickEvent() override { return videoClick_; }
  engine::Event<>& GetVideoRequestEvent() override { return videoRequest_; }
  engine::Event<>& BannerShowEvent() override { return bannerShow_; }
  engine::Event<>& BannerHideEvent() override { return bannerHide_; }
  engine::Event<>& BannerIsNotShownEvent() override { return bannerNotShown_; }
  engine::Event<const std::string&>& ClickOnBannerEvent() override { return bannerClick_; }

  void Initialize(bool autoInterstitialCaching) override;
  void SetConsent(bool hasConsent) override;
  void StartCachingInterstitial() override {}
  bool IsInterstitialReady(const std::string&) override { return false; }
  void ShowAdWithLocation(const std::string&) override {}
  bool IsVideoAvailable(const std::string&) override { return false; }
  bool IsVideoShowed() override { return false; }
  void ShowVideo(const std::string& placement) override;
  void ShowBanner() override;
  void HideBanner() override {}

  bool consent() const { return consent_; }
  bool initialized() const { return initialized_; }

 private:
  engine::Coroutine FailVideoAtEndOfFrame(std::string placement);
  engine::Coroutine BannerNotShownAtEndOfFrame();

  bool consent_ = false;      // set by SetConsent
  bool initialized_ = false;  // set by Initialize
  engine::Event<> adFail_, endOfAd_, interstitialCached_, interstitialCacheFailed_, interstitialClicked_,
      interstitialRequest_, videoCached_, videoCacheFailed_, videoSuccess_, videoCanceled_, videoClick_,
      videoRequest_, bannerShow_, bannerHide_, bannerNotShown_;
  engine::Event<const std::string&> interstitialDisplay_, videoDisplay_, videoFail_, bannerClick_;
};

}  // namespace Vexta
