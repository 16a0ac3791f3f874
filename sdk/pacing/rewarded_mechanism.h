#pragma once

#include <memory>
#include <string>
#include <vector>

#include "crosspromo/webview/rewarded.h"
#include "engine/core/behaviour.h"
#include "engine/core/coroutine.h"
#include "engine/core/event.h"
#include "sdk/mediation/i_ads_provider.h"
#include "sdk/pacing/fullscreen_ad_timeout.h"
#include "sdk/pacing/i_rewarded_mechanism.h"

namespace Vexta {

// Paces rewarded ads between the mediation provider and the publisher's cross-promotion
// rewarded ads: with a remote interval N above 0, a show whose count of provider shows since
// the last cross-promotion show reaches N - 1 is a cross-promotion turn; a remote cap limits
// cross-promotion shows per run; cross-promotion fills in when the provider has no video. A
// component on the child "RewardedMechanism" of the SDK's object.
//
// Remote values (through VEXTA::GetParameter, read at Initialize when the remote configuration
// has loaded and after every successful load; an empty value keeps the current one):
// "CpRewardedPossibleFirst" exactly "TRUE" sets `firstNonCPFired` (never cleared),
// "YarvRewardedInterval" (unparsable: 0; below 0 no cross-promotion at all, 0 fallback only),
// "YarvRewardedMaxNumber" (unparsable: -1, no cap).
//
// Every result of both sources goes through the virtual On... operations, which raise the
// like-named events; a path that shows nothing ends in VideoFailEvent one frame later. A show
// that reports neither its close nor a failure within FullscreenAdTimeout ends as a failure,
// and a late result of that show is dropped. Main thread.
class RewardedMechanism : public engine::Behaviour, public IRewardedMechanism {
 public:
  static constexpr const char* TypeName = "RewardedMechanism";

  // Reads the remote values now when they have loaded, follows every later load, and releases
  // the held cross-promotion ad when the core deinitializes.
  void Initialize() override;
  // Ignored once a provider is set.
  void SetAdsProvider(SdkPart<IAdsProvider> provider) override;
  void ShowRewarded(const std::string& placement) override;
  // True when the provider has a video for `placement`; otherwise, once `firstNonCPFired`,
  // whether a cross-promotion ad is held (loading one first when `withCP`). The cap is not
  // consulted.
  bool IsRewardedReady(const std::string& placement, bool withCP) override;
  // The provider's IsVideoShowed; false without provider.
  bool IsRewardedShowed() override;
  // True when a cross-promotion ad is held; otherwise loads one and tells whether one is held.
  bool IsCpRewardedReady();
  bool IsCpRewardedAllowed() const;
  // The remote reading; the map is not used.
  void GetConfiguration(const std::vector<std::string>& unused = {});
  void DeinitializeCrossPromo();

  engine::Event<>& VideoCachedSuccessfulEvent() override { return videoCachedSuccessful_; }
  engine::Event<const std::string&>& VideoDisplayEvent() override { return videoDisplay_; }
  engine::Event<>& VideoSuccessEvent() override { return videoSuccess_; }
  engine::Event<const std::string&>& VideoFailEvent() override { return videoFail_; }
  engine::Event<>& VideoCanceledEvent() override { return videoCanceled_; }
  engine::Event<>& VideoClickEvent() override { return videoClick_; }

  // Re-raises the provider's or cross-promotion's rewarded results as the mechanism's events.
  virtual void OnVideoCachedSuccessfulEvent();
  virtual void OnVideoDisplayEvent(const std::string& placement);
  virtual void OnVideoSuccessEvent();
  virtual void OnVideoFailEvent(const std::string& placement);
  virtual void OnVideoCanceledEvent();
  virtual void OnVideoClickEvent();

  // ---- state (read by tests) ---------------------------------------------------------------
  int normalAdsCounter() const { return normalAdsCounter_; }
  int cpRewardedInterval() const { return cpRewardedInterval_; }
  int cpRewardedCounter() const { return cpRewardedCounter_; }
  int cpRewardedMaxNumber() const { return cpRewardedMaxNumber_; }
  bool firstNonCPFired() const { return firstNonCPFired_; }
  const std::shared_ptr<Tessarin::CrossPromo::Rewarded>& cpRewarded() const { return cpRewarded_; }
  const std::string& lastPlacement() const { return lastPlacement_; }

  void OnDestroy() override;

 private:
  // Holds the next cross-promotion ad when none is held and cross-promotion is not off.
  void LoadCrossPromo();
  void ReleaseCrossPromo();
  // Takes the held ad or loads one, and shows it when the cap allows; false when it cannot.
  bool ShowCrossPromo();
  // A show was handed on (to cross-promotion or the provider): its result is awaited within
  // the time-out.
  void AwaitResult(bool crossPromo);
  engine::Coroutine FailAtEndOfFrame();
  engine::Coroutine AfterClose(std::shared_ptr<Tessarin::CrossPromo::Rewarded> ad);
  engine::Coroutine AfterFailure();

  int normalAdsCounter_ = 0;       // provider shows since the last cross-promotion show
  int cpRewardedInterval_ = 0;
  int cpRewardedCounter_ = 0;      // cross-promotion shows in this run
  int cpRewardedMaxNumber_ = -1;
  std::string lastPlacement_;
  bool firstNonCPFired_ = false;   // set by a provider show or the remote switch; never cleared
  SdkPart<IAdsProvider> adsProvider_;
  std::shared_ptr<Tessarin::CrossPromo::Rewarded> cpRewarded_;
  std::vector<engine::Subscription> cpHandlers_;        // on the held ad; removed when it is released
  std::vector<engine::Subscription> providerHandlers_;
  engine::Subscription remoteReading_, coreWillDeinitialize_;
  FullscreenAdTimeout timeout_{*this};

  engine::Event<> videoCachedSuccessful_, videoSuccess_, videoCanceled_, videoClick_;
  engine::Event<const std::string&> videoDisplay_, videoFail_;
};

}  // namespace Vexta
