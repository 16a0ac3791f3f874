#pragma once

#include <memory>
#include <string>

#include "crosspromo/webview/full_screen_ad_controller.h"
#include "crosspromo/webview/interstitial.h"

namespace Tessarin::CrossPromo {

// The controller of the interstitial unit: it hands out Interstitials of ready offers (host
// page and content on the device) and routes their Java events (see FullScreenAdController);
// "hidden" closes the ad.
class InterstitialController final : public FullScreenAdController<InterstitialController, Interstitial> {
 public:
  static constexpr EventTexts Texts{
      "[CP] Interstitial event received, but the controller is not set!",
      " for interstitial with id ",
      "Received a 'clicked' event for interstitial which is no longer available.",
      "Received a 'hidden' event for interstitial which is no longer available.",
      "Received an 'executed' event for interstitial which is no longer available.",
  };

  using FullScreenAdController::FullScreenAdController;

  AdUnit SupportedAdUnit() const override { return AdUnit::Interstitial; }
  std::shared_ptr<IAd> GetAdForPlacement(const std::string& placement) override { return MakeAdForPlacement(placement); }

  // Whether the page's event `eventId` is its hide, and the hide it starts (one frame later).
  static bool IsHideEvent(const std::string& eventId) { return eventId == WebViewJava::HiddenEvent; }
  static void StartHide(Interstitial& ad, const std::string&) { ad.HideAfterOneFrame(); }
};

}  // namespace Tessarin::CrossPromo
