/*
 * Turns a click on an ad into tracking requests, sent one after another, and opens the page the
 * first answer leads to. Initialize has to run before ExecuteClick, which dereferences the client
 * made there. The result pairs whether that page opened with whether all the requests were
 * delivered.
 */
#include "crosspromo/targets/redirect_and_open_store_click_target.h"

#include <exception>
#include <string>
#include <vector>

#include "crosspromo/targets/click_tracking.h"
#include "crosspromo/targets/external_links.h"
#include "crosspromo/targets/http_get.h"
#include "framework/logging/log.h"

namespace Tessarin::CrossPromo {

namespace {

constexpr const char* kTryingMessage = "[CP] Trying redirect click target:";
constexpr const char* kMultipleLinksMessage = "[cp] Multiple links redirecting to the store found, ignoring {0}";
constexpr const char* kMalformedMessage = "[cp] Exception while trying to execute click (malformed uri?) {0} {1}";

}  // namespace

void RedirectAndOpenStoreClickTarget::Initialize() {
  httpClient_ = std::make_unique<platform::HttpClient>(platform::HttpClientOptions{.followRedirects = false});
}

Utility::Task<ClickResult> RedirectAndOpenStoreClickTarget::ExecuteClick(AdUnit, DisplayedAdInfo info) {
  Log::Info(kTryingMessage);
  const std::vector<std::string> urls = NonEmptyAddresses(info.clickTrackingUrls);
  // Checked after the blank addresses are filtered out, so a list holding nothing else also ends
  // here, before any request is sent.
  if (!info.alternativeClickUrl.empty() || urls.empty()) co_return ClickResult{};
  bool opened = false;
  bool linkFound = false;
  bool allDelivered = true;
  for (const std::string& url : urls) {
    platform::HttpResponse response;
    try {
      const Utility::Task<platform::HttpResponse> request = HttpGetAsync(*httpClient_, url);
      response = co_await request;
    } catch (const std::exception& error) {
      Log::InfoFormat(kMalformedMessage, error, url);
      co_return ClickResult{};
    }
    allDelivered = allDelivered && TrackingDelivered(response.status);
    const std::string location = response.headers.Get("Location").value_or(std::string());
    // A 302 without a Location falls back to the requested address, and so does a 200 or a 301.
    const std::string address = response.status == 302 && !location.empty() ? location : url;
    // Later addresses are still requested for their tracking, but they open nothing.
    if (linkFound) {
      Log::InfoFormat(kMultipleLinksMessage, url);
      continue;
    }
    // Set whether or not the opening succeeds, so a later address is not tried in its place.
    linkFound = true;
    opened = OpenExternalUrl(StoreLinkFor(address));
  }
  co_return ClickResult{opened, allDelivered};
}

}  // namespace Tessarin::CrossPromo
