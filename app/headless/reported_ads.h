#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/headless/ads_side.h"
#include "engine/core/event.h"
#include "game/services/ads_facade.h"
#include "platform/vendors/ironsource/simulated_iron_source_sdk.h"

namespace headless {

// The game's ads through the real SDK stack, reported: every call goes on to `facade` (the
// SDK's VEXTA), and each rewarded or interstitial show the game asks for becomes one line once
// it has ended, naming who served it, the mediation network (with the ad network of its
// impression) or cross-promotion (with the promoted game), and how it ended. A request the SDK
// had no ad for is a line too. Main thread.
class ReportedAds final : public Halvork::IAdsFacade, public AdsSide {
 public:
  // Wraps `facade` and watches its events from now on; `mediation` tells which network served
  // a show and must outlive this object.
  ReportedAds(std::shared_ptr<Halvork::IAdsFacade> facade, platform::vendors::SimulatedIronSourceSdk& mediation);

  void StartVEXTA() override { facade_->StartVEXTA(); }
  bool InitializationComplete() const override { return facade_->InitializationComplete(); }
  bool BannerMechanismExists() const override { return facade_->BannerMechanismExists(); }
  bool IsRewardedReady(const std::string& placement, bool withCP) override;
  void ShowRewarded(const std::string& placement) override;
  bool IsInterstitialReady(const std::string& placement) override;
  void ShowInterstitial(const std::string& placement) override;
  void ShowBanner() override { facade_->ShowBanner(); }

  engine::Event<>& VideoSuccessEvent() override { return facade_->VideoSuccessEvent(); }
  engine::Event<>& VideoFailEvent() override { return facade_->VideoFailEvent(); }
  engine::Event<>& VideoCancelEvent() override { return facade_->VideoCancelEvent(); }
  engine::Event<>& InterstitialCloseEvent() override { return facade_->InterstitialCloseEvent(); }
  engine::Event<>& InterstitialFailEvent() override { return facade_->InterstitialFailEvent(); }
  engine::Event<>& InitializationStartEvent() override { return facade_->InitializationStartEvent(); }

  std::vector<std::string> TakeShown() override;

 private:
  // A show asked for and not ended yet.
  struct Show {
    std::string kind;  // "rewarded" or "interstitial"
    std::string placement;
    std::size_t impressionsBefore = 0;  // the mediation network's impressions at the request
    std::optional<std::string> servedBy;
  };

  void Begin(const std::string& kind, const std::string& placement);
  void Displayed();
  void End(const std::string& how);
  std::string CrossPromotionName() const;
  std::string MediationName(const Show& show) const;

  std::shared_ptr<Halvork::IAdsFacade> facade_;
  platform::vendors::SimulatedIronSourceSdk& mediation_;
  std::optional<Show> showing_;
  std::vector<std::string> shown_;
  std::vector<engine::Subscription> subscriptions_;
};

}  // namespace headless
