#pragma once

#include <memory>
#include <string>

#include "engine/core/event.h"

namespace Halvork {

// What the game's ad manager uses of the ads SDK's facade `VEXTA`, and nothing more. The
// facade raises its events on the main thread.
class IAdsFacade {
 public:
  virtual ~IAdsFacade() = default;

  // Starts the SDK (its consent, configuration and ads); a second start does nothing.
  virtual void StartVEXTA() = 0;
  // Set once, when the SDK starts its ads.
  virtual bool InitializationComplete() const = 0;
  // Whether the SDK has created its banner mechanism; the SDK ignores a banner request before.
  virtual bool BannerMechanismExists() const = 0;

  // Whether a rewarded ad (with `withCP`, a cross-promotion one too) can show for `placement` now,
  // and shows it; a show that cannot play answers through VideoFailEvent.
  virtual bool IsRewardedReady(const std::string& placement, bool withCP) = 0;
  virtual void ShowRewarded(const std::string& placement) = 0;
  // Whether an interstitial can show for `placement` now, and shows it; a show that cannot play
  // answers through InterstitialFailEvent.
  virtual bool IsInterstitialReady(const std::string& placement) = 0;
  virtual void ShowInterstitial(const std::string& placement) = 0;
  // Asks the SDK for the banner; before the banner mechanism exists the SDK ignores it.
  virtual void ShowBanner() = 0;

  // Rewarded results: reward granted, not shown, closed without reward.
  virtual engine::Event<>& VideoSuccessEvent() = 0;
  virtual engine::Event<>& VideoFailEvent() = 0;
  virtual engine::Event<>& VideoCancelEvent() = 0;
  virtual engine::Event<>& InterstitialCloseEvent() = 0;
  virtual engine::Event<>& InterstitialFailEvent() = 0;
  // Raised once, when the SDK starts its ads.
  virtual engine::Event<>& InitializationStartEvent() = 0;

  // The facade the ad manager binds to when it is created; none until one is bound, and
  // with none the game shows no ads.
  static std::shared_ptr<IAdsFacade> Bound();
  // Null unbinds.
  static void Bind(std::shared_ptr<IAdsFacade> facade);
};

}  // namespace Halvork
