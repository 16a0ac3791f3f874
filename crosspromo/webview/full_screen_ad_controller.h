#pragma once

#include <string>

#include "crosspromo/webview/lenient_boolean.h"
#include "crosspromo/webview/web_view_ad_controller.h"
#include "crosspromo/webview/web_view_java.h"
#include "framework/logging/log.h"

namespace Tessarin::CrossPromo {

// The event routing of the full-screen units (interstitial, rewarded), which differ only in
// their texts and in how an ad closes. Self provides `Texts` (the messages below), whether an
// event closes the ad (`IsHideEvent`) and the close itself (`StartHide(ad, data)`).
//
// | event     | ad in the map                                  | ad not in the map     |
// | "shown"   | display result (data as a lenient boolean)     | warning `shownGone`   |
// | "click"   | the ad's click dispatch                        | warning `clickedGone` |
// | hide      | the delayed close, then the ad leaves the map  | warning `hiddenGone`  |
// | any other | error "[CP] Unrecognized ad event ..."         | the same              |
template <class Self, class Ad>
class FullScreenAdController : public WebViewAdController<Self, Ad> {
 public:
  struct EventTexts {
    const char* noController;
    const char* unrecognizedFor;  // " for interstitial with id "
    const char* clickedGone;
    const char* hiddenGone;
    const char* shownGone;
  };
  static constexpr const char* UnrecognizedEvent = "[CP] Unrecognized ad event ";

  using WebViewAdController<Self, Ad>::WebViewAdController;

  // Routes one event of the Java side through the initialised controller; runs on the main
  // thread (the listener proxy hands it there). Without a controller it logs an error.
  static void HandleAdEvent(const std::string& adId, const std::string& eventId, const std::string& data) {
    const auto self = Self::controller();
    if (!self) {
      Log::Error(Self::Texts.noController);
      return;
    }
    self->Route(adId, eventId, data);
  }

 private:
  void Route(const std::string& adId, const std::string& eventId, const std::string& data) {
    const std::shared_ptr<Ad> ad = this->FindAd(adId);
    if (eventId == WebViewJava::ShownEvent) {
      if (ad) {
        ad->OnDisplayResult(ParseLenientBoolean(data));
      } else {
        Log::Warning(Self::Texts.shownGone);
      }
    } else if (eventId == WebViewJava::ClickEvent) {
      if (ad) {
        ad->Click();
      } else {
        Log::Warning(Self::Texts.clickedGone);
      }
    } else if (Self::IsHideEvent(eventId)) {
      if (!ad) {
        Log::Warning(Self::Texts.hiddenGone);
        return;
      }
      Self::StartHide(*ad, data);
      this->RemoveAd(adId);
    } else {
      Log::Error(std::string(UnrecognizedEvent) + eventId + Self::Texts.unrecognizedFor + adId + " and data: " + data);
    }
  }
};

}  // namespace Tessarin::CrossPromo
