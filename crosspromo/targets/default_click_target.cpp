/*
 * Sends the click's tracking requests one after another and opens an address only when all have
 * finished, so a slow tracking server delays what the user sees. A failed request is logged and
 * clears the tracked result, but stops neither the loop nor the opening. Initialize must run
 * first, because the requests use the client it makes.
 */
#include "crosspromo/targets/default_click_target.h"

#include <exception>
#include <string>
#include <vector>

#include "crosspromo/targets/click_tracking.h"
#include "crosspromo/targets/external_links.h"
#include "crosspromo/targets/http_get.h"
#include "framework/logging/log.h"

namespace Tessarin::CrossPromo {

namespace {

constexpr const char* kFallbackMessage = "[CP] fallback: using default click target";
constexpr const char* kRequestWarning = "[cp] Exception executing click (malformed url?) {0} {1}";

}  // namespace

engine::Event<const DisplayedAdInfo&>& DefaultClickTarget::Click() {
  static engine::Event<const DisplayedAdInfo&> click;
  return click;
}

void DefaultClickTarget::Initialize() {
  httpClient_ = std::make_unique<platform::HttpClient>(platform::HttpClientOptions{.followRedirects = true});
}

Utility::Task<ClickResult> DefaultClickTarget::ExecuteClick(AdUnit, DisplayedAdInfo info) {
  Log::Info(kFallbackMessage);
  Click().Invoke(info);
  const std::vector<std::string> urls = NonEmptyAddresses(info.clickTrackingUrls);
  bool allDelivered = true;
  for (const std::string& url : urls) {
    try {
      const Utility::Task<platform::HttpResponse> request = HttpGetAsync(*httpClient_, url);
      const platform::HttpResponse response = co_await request;
      allDelivered = allDelivered && TrackingDelivered(response.status);
    } catch (const std::exception& error) {
      Log::WarningFormat(kRequestWarning, error, url);
      allDelivered = false;
    }
  }
  // allDelivered starts true, so without the empty check an ad with no addresses would count as
  // tracked.
  const bool tracked = !urls.empty() && allDelivered;
  // A refused alternative address ends the click unhandled; the first tracking address is not
  // tried in its place.
  if (!info.alternativeClickUrl.empty()) co_return ClickResult{OpenExternalUrl(info.alternativeClickUrl), tracked};
  if (!urls.empty()) co_return ClickResult{OpenExternalUrl(urls.front()), tracked};
  co_return ClickResult{};
}

}  // namespace Tessarin::CrossPromo
