#pragma once

#include <string>

#include "game/services/ads_facade.h"

namespace Halvork {

// The ads SDK's facade `VEXTA` behind the ad manager's seam: every call and event is the SDK's
// own. The executables bind it; with it, the ad manager's start starts the SDK.
class VextaAdsFacade final : public IAdsFacade {
 public:
  void StartVEXTA() override;
  bool InitializationComplete() const override;
  bool BannerMechanismExists() const override;

  bool IsRewardedReady(const std::string& placement, bool withCP) override;
  void ShowRewarded(const std::string& placement) override;
  bool IsInterstitialReady(const std::string& placement) override;
  void ShowInterstitial(const std::string& placement) override;
  void ShowBanner() override;

  engine::Event<>& VideoSuccessEvent() override;
  engine::Event<>& VideoFailEvent() override;
  engine::Event<>& VideoCancelEvent() override;
  engine::Event<>& InterstitialCloseEvent() override;
  engine::Event<>& InterstitialFailEvent() override;
  engine::Event<>& InitializationStartEvent() override;
};

}  // namespace Halvork
