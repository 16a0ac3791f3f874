#pragma once

#include <memory>
#include <string>
#include <vector>

#include "crosspromo/service/i_ad.h"
#include "engine/core/behaviour.h"
#include "engine/core/coroutine.h"
#include "engine/core/event.h"
#include "sdk/mediation/i_ads_provider.h"
#include "sdk/pacing/fullscreen_ad_timeout.h"
#include "sdk/pacing/i_interstitial_mechanism.h"

namespace Vexta {

// Paces interstitials between the mediation provider and the publisher's cross-promotion
// interstitials, on the rewarded mechanism's plan: with a remote interval N above 0, a show
// whose count of provider shows since the last cross-promotion show reaches N - 1 is a
// cross-promotion turn; a remote cap limits cross-promotion shows per run; cross-promotion
// fills in when the provider has nothing ready. Unlike rewarded ads, only a cross-promotion
// turn (or the remote switch) sets `firstNonCPFired`, ads are loaded on demand and not after
// a show, and the banner is hidden while a cross-promotion interstitial shows. A component on
// the child "InterstitialMechanism" of the SDK's object.
//
// Remote values (as for rewarded ads): "CpInterstitialPossibleFirst", "YarvInterstitialInterval"
// (unparsable: 0), "YarvInterstitialMaxNumber" (unparsable: -1). A path that shows nothing
// raises InterstitialFailEvent one frame later; a show that reports neither its close nor a
// failure within FullscreenAdTimeout ends as a failure, and a late result of it is dropped.
// Main thread.
class InterstitialMechanism : public engine::Behaviour, public IInterstitialMechanism {
 public:
  static constexpr const char* TypeName = "InterstitialMechanism";

  // Reads the remote values now when they have loaded, follows every later load, and releases
  // the held cross-promotion ad when the core deinitializes.
  void Initialize() override;
  // Ignored once a provider is set.
  void SetAdsProvider(SdkPart<IAdsProvider> provider) override;
  void ShowInterstitial(const std::string& placement) override;
  // True when the provider reports ready for `placement`; otherwise, once `firstNonCPFired`,
  // whether a cross-promotion ad is held or can be loaded. The cap is not consulted.
  bool IsInterstitialReady(const std::string& placement) override;
  // The provider's StartCachingInterstitial; nothing without provider.
  void StartCachingInterstitial();
  // True when an ad is held; otherwise loads one and tells whether one is held.
  bool IsCpInterstitialReady();
  bool IsCpInterstitialAllowed() const;
  void DeinitializeCrossPromo();

  engine::Event<>& InterstitialCloseEvent() override { return interstitialClose_; }
  engine::Event<const std::string&>& InterstitialDisplayEvent() override { return interstitialDisplay_; }
  engine::Event<>& InterstitialClickEvent() override { return interstitialClick_; }
  engine::Event<>& InterstitialFailEvent() override { return interstitialFail_; }

  // ---- state (read by tests) ---------------------------------------------------------------
  int normalAdsCounter() const { return normalAdsCounter_; }
  int cpInterstitialInterval() const { return cpInterstitialInterval_; }
  int cpInterstitialCounter() const { return cpInterstitialCounter_; }
  int cpInterstitialMaxNumber() const { return cpInterstitialMaxNumber_; }
  bool firstNonCPFired() const { return firstNonCPFired_; }
  bool showBannerAgain() const { return showBannerAgain_; }
  const std::shared_ptr<Tessarin::CrossPromo::IAd>& cpInterstitial() const { return cpInterstitial_; }

  void OnDestroy() override;

 private:
  void GetConfiguration();
  // Holds the next cross-promotion ad when none is held and cross-promotion is not off.
  void LoadCrossPromo();
  void ReleaseCrossPromo();
  void ShowCrossPromo();
  void OnClose();
  void OnCrossPromoShown();
  // The banner hidden for a cross-promotion interstitial comes back.
  void ShowBannerAgain();
  void AwaitResult(bool crossPromo);
  engine::Coroutine FailAtEndOfFrame();
  engine::Coroutine AfterClose();
  engine::Coroutine AfterFailure();

  int normalAdsCounter_ = 0;          // provider shows since the last cross-promotion show
  int cpInterstitialInterval_ = 0;
  int cpInterstitialCounter_ = 0;     // cross-promotion shows in this run
  int cpInterstitialMaxNumber_ = -1;
  std::string lastPlacement_;
  bool showBannerAgain_ = false;      // set when a cross-promotion interstitial hid the banner; cleared when it is back
  bool firstNonCPFired_ = false;      // set by a cross-promotion turn or the remote switch; never cleared
  SdkPart<IAdsProvider> adsProvider_;
  std::shared_ptr<Tessarin::CrossPromo::IAd> cpInterstitial_;
  std::vector<engine::Subscription> cpHandlers_;  // on the held ad; removed when it is released
  std::vector<engine::Subscription> providerHandlers_;
  engine::Subscription remoteReading_, coreWillDeinitialize_;
  FullscreenAdTimeout timeout_{*this};

  engine::Event<> interstitialClose_, interstitialClick_, interstitialFail_;
  engine::Event<const std::string&> interstitialDisplay_;
};

}  // namespace Vexta
