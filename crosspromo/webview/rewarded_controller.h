#pragma once

#include <memory>
#include <string>

#include "crosspromo/webview/full_screen_ad_controller.h"
#include "crosspromo/webview/rewarded.h"

namespace Tessarin::CrossPromo {

// The controller of the rewarded unit: it hands out Rewarded ads of ready offers (host page
// and content on the device), logging each step of the lookup, and routes their Java events
// (see FullScreenAdController); "hidden" and "OnAdHidden" close the ad with the reward
// decision their data carries.
class RewardedController final : public FullScreenAdController<RewardedController, Rewarded> {
 public:
  static constexpr EventTexts Texts{
      "[CP] Rewarded event received, but the controller is not set!",
      " for rewarded with id ",
      "Received a 'clicked' event for rewarded which is no longer available.",
      "Received a 'hidden' event for rewarded which is no longer available.",
      "Received an 'executed' event for rewarded which is no longer available.",
  };
  static constexpr const char* PlacementMessage = "Rewarded placement ";
  static constexpr const char* NoQueueMessage = "[CP] No waterfall queue for {0}";
  static constexpr const char* QueueSizeMessage = "[CP] queue size for {0} is {1}";
  static constexpr const char* NoReadyOfferMessage = "[CP] GetNextReadyQueueElement returned null, placement = {0}";

  using FullScreenAdController::FullScreenAdController;

  AdUnit SupportedAdUnit() const override { return AdUnit::Rewarded; }
  std::shared_ptr<IAd> GetAdForPlacement(const std::string& placement) override {
    return MakeAdForPlacement(placement, {PlacementMessage, NoQueueMessage, QueueSizeMessage, NoReadyOfferMessage});
  }

  // Whether the page's event `eventId` is its hide, and the hide it starts with the reward decision
  // in `data` (one frame later).
  static bool IsHideEvent(const std::string& eventId) {
    return eventId == WebViewJava::HiddenEvent || eventId == WebViewJava::AdHiddenEvent;
  }
  static void StartHide(Rewarded& ad, const std::string& data) { ad.HideAfterOneFrame(ParseLenientBoolean(data)); }
};

}  // namespace Tessarin::CrossPromo
