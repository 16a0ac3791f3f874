#pragma once

#include <memory>
#include <optional>
#include <string>

#include "crosspromo/service/i_click_target.h"
#include "engine/core/event.h"
#include "platform/net/http_client.h"

namespace Tessarin::CrossPromo {

// The first click target (priority 100). It requests the ad's click-tracking addresses
// without following redirects; when the ad shows neither a web page nor the store page, a
// redirect answer's location is the store link to open (a location on the store's web host
// becomes the store app's "market://details" link). Without such a link it opens the web
// address, the store address, or the store app's page of the bundle.
//
// A second click of an ad sends only the addresses that ask for a redirect ("redirect=true");
// the click counts as tracked when every request it sent reached its server (or an earlier
// click was tracked). The HTTP client is made by Initialize and follows no redirects.
class ClickTargetUsingV3Waterfall final : public IClickTarget {
 public:
  static constexpr int TargetPriority = 100;
  static constexpr const char* RedirectTrue = "redirect=true";

  // Raised at the start of each click with the ad's record.
  static engine::Event<const DisplayedAdInfo&>& Click();

  int Priority() const override { return TargetPriority; }
  void Initialize() override;
  void Deinitialize() override {}
  Utility::Task<ClickResult> ExecuteClick(AdUnit unit, DisplayedAdInfo info) override;

 private:
  struct TrackingOutcome {
    bool storeOpened = false;
    bool tracked = false;
  };
  struct RequestOutcome {
    bool delivered = false;
    std::optional<std::string> link;
  };

  Utility::Task<TrackingOutcome> HandleClickTrackingUrls(const DisplayedAdInfo& info, bool openRedirects);
  Utility::Task<RequestOutcome> RequestTrackingUrl(std::string url, bool checkForRedirect);

  std::unique_ptr<platform::HttpClient> httpClient_;
};

}  // namespace Tessarin::CrossPromo
