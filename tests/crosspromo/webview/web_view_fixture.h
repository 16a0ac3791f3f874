#pragma once

#include <memory>
#include <string>
#include <vector>

#include "crosspromo/crosspromo_types.h"
#include "crosspromo/webview/banner_controller.h"
#include "crosspromo/webview/interstitial_controller.h"
#include "crosspromo/webview/rewarded_controller.h"
#include "tests/crosspromo/crosspromo_fixture.h"
#include "tests/support/loopback_server.h"

namespace webview_testing {

using namespace crosspromo_testing;
using platform::android::WebViewKind;

// The service with the web-view controllers of the build, started under the core (whose
// frame host runs the delayed hides), offers whose files a trusted TLS server hands out, and
// a phone whose web views display what they are given and whose user never closes an ad.
class WebViewTest : public CrossPromoTest {
 protected:
  WebViewTest() {
    // Always lock-step: the ads call "Show..." before "SetAdEventListener", so a phone that
    // answers at once on its own thread (SHOP_DEVICE_CONCURRENT) meets no listener yet.
    device->FollowFrames(engine);
    RegisterCrossPromoAds(*Tessarin::Utility::ReflectionUtility::registry());
    server.Respond("/page.html", 200, "<html><video id='main_video'></video></html>", "text/html");
    server.Respond("/clip.mp4", 200, "a clip", "video/mp4");
    server.Respond("/banner.png", 200, "an image", "image/png");
    server.Respond("/impression", 204, "");
    platform::android::WebViewAdsScript script;
    script.loadTime = std::chrono::milliseconds(10);  // one frame
    script.user.closeAfter.reset();
    device->webViews().SetScript(script);
    ShipNode(FixtureSource);
    StartCore();
    service = std::make_shared<CrossPromoService>();
    service->Initialize();
  }

  // An offer of the server, with its host page (unless `withHost` is false) and content.
  WaterfallEntry ServerOffer(const std::string& id, const std::string& contentPath = "/clip.mp4",
                             bool withHost = true) const {
    WaterfallEntry entry = Offer(id, server.url(contentPath), withHost ? server.url("/page.html") : std::string());
    entry.impressionUrls = {server.url("/impression")};
    entry.clickUrls = {server.url("/click")};
    return entry;
  }

  // Delivers the offers to the unit and waits until an ad of it is ready.
  void DeliverReady(AdUnit unit, const std::vector<WaterfallEntry>& entries) {
    Source().Deliver(unit, entries);
    ASSERT_TRUE(RunUntil([&] { return service->IsAdAvailable(unit); }));
  }

  template <class Ad>
  std::shared_ptr<Ad> NewAd(const std::string& placement = "default") {
    return std::dynamic_pointer_cast<Ad>(
        service->GetAd(CrossPromoService::ConvertTypeToAdUnit(typeid(Ad)), placement));
  }

  // Sends a page event through the phone and steps until it has been routed on the main thread.
  void Send(WebViewKind kind, const std::string& adId, const std::string& eventId, const std::string& data = {}) {
    device->webViews().SendEvent(kind, adId, eventId, data);
    Step(3);
  }

  testing_support::LoopbackServer server{{.tls = true, .trusted = true}};
};

}  // namespace webview_testing
