#pragma once

#include <string>

#include "engine/core/event.h"

namespace Vexta {

// The SDK's door to an ad-mediation network: loading and showing interstitials, rewarded
// videos and a bottom banner, and the results as events. The facade creates the provider once,
// at ads initialization, gives it the ads consent, wires its events into the pacing mechanisms
// and initializes it. Main thread.
class IAdsProvider {
 public:
  virtual ~IAdsProvider() = default;

  // A full-screen ad's show failed, and a full-screen ad closed.
  virtual engine::Event<>& AdFailEvent() = 0;
  virtual engine::Event<>& EndOfAdEvent() = 0;
  // An interstitial loaded, failed to load, opened (with its placement), was clicked, and a load
  // was asked for.
  virtual engine::Event<>& InterstitialCachedSuccessfulEvent() = 0;
  virtual engine::Event<>& InterstitialCachedFailEvent() = 0;
  virtual engine::Event<const std::string&>& InterstitialDisplayEvent() = 0;
  virtual engine::Event<>& InterstitialClickedEvent() = 0;
  virtual engine::Event<>& GetInterstitialRequestEvent() = 0;
  // A rewarded video loaded, failed to load, opened (with its placement), earned its reward, failed
  // to show (with its placement), closed without reward, was clicked, and a load was asked for.
  virtual engine::Event<>& VideoCachedSuccessfulEvent() = 0;
  virtual engine::Event<>& VideoCachedFailEvent() = 0;
  virtual engine::Event<const std::string&>& VideoDisplayEvent() = 0;
  virtual engine::Event<>& VideoSuccessEvent() = 0;
  virtual engine::Event<const std::string&>& VideoFailEvent() = 0;
  virtual engine::Event<>& VideoCanceledEvent() = 0;
  virtual engine::Event<>& VideoClickEvent() = 0;
  virtual engine::Event<>& GetVideoRequestEvent() = 0;
  // The banner showed, hid, failed to show, and was tapped (with the network's name).
  virtual engine::Event<>& BannerShowEvent() = 0;
  virtual engine::Event<>& BannerHideEvent() = 0;
  virtual engine::Event<>& BannerIsNotShownEvent() = 0;
  virtual engine::Event<const std::string&>& ClickOnBannerEvent() = 0;

  // Starts the network; with `autoInterstitialCaching` the provider loads interstitials by itself.
  virtual void Initialize(bool autoInterstitialCaching) = 0;
  // The ads consent. Before Initialize it is kept for the hand-over there; after it, it is
  // handed over at once, so every later consent change reaches the network and the further ad
  // networks (SdkConsentHandler).
  virtual void SetConsent(bool hasConsent) = 0;
  virtual void StartCachingInterstitial() = 0;
  virtual bool IsInterstitialReady(const std::string& placement) = 0;
  virtual void ShowAdWithLocation(const std::string& placement) = 0;
  virtual bool IsVideoAvailable(const std::string& placement) = 0;
  virtual bool IsVideoShowed() = 0;
  virtual void ShowVideo(const std::string& placement) = 0;
  virtual void ShowBanner() = 0;
  virtual void HideBanner() = 0;
};

}  // namespace Vexta
