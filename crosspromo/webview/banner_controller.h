#pragma once

#include <memory>
#include <string>
#include <vector>

#include "crosspromo/webview/banner.h"
#include "crosspromo/webview/web_view_ad_controller.h"

namespace Tessarin::CrossPromo {

// The width and height of the banner the web view shows.
struct BannerSize {
  float width = 0;
  float height = 0;
};

// The controller of the banner unit: it hands out Banners of ready offers (host page and
// content on the device), keeps them until Java reports them "unloaded", drops offers whose
// content is an ".mp4" clip, and routes the banners' Java events:
//
// | event      | banner in the map                         | banner not in the map     |
// | "shown"    | display result (lenient boolean)          | error "Couldn't match..." |
// | "click"    | the banner's click dispatch               | error "Couldn't match..." |
// | "hidden"   | logged                                    | logged                    |
// | "override" | warning, then the banner is destroyed     | warning, then warning     |
// | "unloaded" | logged, the banner leaves the map         | logged, then warning      |
// | any other  | error "[CP] Unrecognized ad event ..."    | the same                  |
class BannerController final : public WebViewAdController<BannerController, Banner> {
 public:
  static constexpr const char* NoControllerError = "[CP] Banner event received, but the controller is not set!";
  static constexpr const char* NativeCallbackMessage =
      "[CP] Native callback from banner ad. adId: {0}, eventId: {1}, data: {2}";
  static constexpr const char* AddedMessage = "[CP] Add banner id to banners. Id: {0}";
  static constexpr const char* NoBannerOnClickError = "[CP] Couldn't match banner on click event! Id: {0}";
  static constexpr const char* NoBannerOnShownError = "[CP] Couldn't match banner on shown event! Id: {0}";
  static constexpr const char* HiddenMessage = "[CP] Banner hidden.";
  static constexpr const char* OverrideWarning =
      "[CP] You've shown another banner w/o properly destroying previous banner.";
  static constexpr const char* NoBannerOnOverrideWarning = "[CP] Couldn't match banner on overriden event! Id: {0}";
  static constexpr const char* RemovedMessage = "[CP] Remove banner from banners. Id: {0}";
  static constexpr const char* NoBannerOnUnloadWarning = "[CP] Couldn't match banner on unload event! Id: {0}";
  static constexpr const char* UnrecognizedEvent = "[CP] Unrecognized ad event ";
  // The content extension the banner's page cannot show.
  static constexpr const char* VideoExtension = ".mp4";

  using WebViewAdController::WebViewAdController;

  // The banner size the connector asks offers for: always 320 by 50 (read as zero, it is set
  // to that first).
  static BannerSize supportedBannerSize();

  AdUnit SupportedAdUnit() const override { return AdUnit::Banner; }
  std::shared_ptr<IAd> GetAdForPlacement(const std::string& placement) override;
  // Drops every entry whose "video" content address ends in exactly ".mp4" (the extension of
  // its last path segment, case-sensitive; an address with a query after it is kept), then
  // files the rest.
  void SetWaterfallsData(const std::vector<WaterfallEntry>& entries) override;

  // Routes one event of the Java side through the initialised controller; runs on the main
  // thread (the listener proxy hands it there). Without a controller it logs an error.
  static void HandleAdEvent(const std::string& adId, const std::string& eventId, const std::string& data);

 private:
  void Route(const std::string& adId, const std::string& eventId, const std::string& data);
};

}  // namespace Tessarin::CrossPromo
