/*
 * Carries out a click in two stages: it sends the ad's tracking requests, then opens one
 * destination unless a redirect among them has already opened the store. ExecuteClick decides
 * whether redirects may be opened, HandleClickTrackingUrls sends the requests one at a time, and
 * RequestTrackingUrl turns each answer into a delivered flag and an optional link. A failed
 * request ends there as an outcome, so it does not keep the destination from opening. Initialize
 * must run before the first click, since the requests dereference the client it makes.
 */
#include "crosspromo/targets/click_target_using_v3_waterfall.h"

#include <exception>

#include "crosspromo/targets/click_tracking.h"
#include "crosspromo/targets/external_links.h"
#include "crosspromo/targets/http_get.h"
#include "framework/json/json.h"
#include "framework/logging/log.h"

namespace Tessarin::CrossPromo {

namespace {

constexpr const char* kOpeningStoreMessage = "opening store for ";
constexpr const char* kStoreDetailsMessage = "[CP] opening using store details {0}";
constexpr const char* kHttpError = "[CP] http request error {0}";
constexpr const char* kExceptionError = "[CP] Exception {0}";
constexpr const char* kMultipleLinksMessage = "[cp] Multiple links redirecting to the store found, ignoring {0}";
constexpr const char* kFoundRedirectMessage = "[CP] found redirect, opening {0}";
constexpr const char* kCheckingMessage = "Checking checkForRedirect={0} url={1}";
constexpr const char* kWasRedirectMessage = "[CP] link {0} was redirect";
constexpr const char* kReturningLinkMessage = "[CP] returning redirection link {0} from uri {1}";
constexpr const char* kNotRedirectMessage = "[CP] link was not redirect {0}";
constexpr const char* kMalformedMessage = "[cp] Exception while trying to execute click (malformed uri?) {0} {1}";

}  // namespace

engine::Event<const DisplayedAdInfo&>& ClickTargetUsingV3Waterfall::Click() {
  static engine::Event<const DisplayedAdInfo&> click;
  return click;
}

void ClickTargetUsingV3Waterfall::Initialize() {
  // Redirects stay unfollowed so that RequestTrackingUrl sees the 301 or 302 answer itself and can
  // read its Location header.
  httpClient_ = std::make_unique<platform::HttpClient>(platform::HttpClientOptions{.followRedirects = false});
}

Utility::Task<ClickResult> ClickTargetUsingV3Waterfall::ExecuteClick(AdUnit, DisplayedAdInfo info) {
  Click().Invoke(info);
  try {
    Log::Info(kOpeningStoreMessage + Serialization::Json::SerializeToString(info));
    const bool hasWebUrl = !info.webUrl.empty();
    const bool openRedirects = !hasWebUrl && !info.useDefaultPage;
    const Utility::Task<TrackingOutcome> handling = HandleClickTrackingUrls(info, openRedirects);
    const TrackingOutcome tracking = co_await handling;
    bool opened = tracking.storeOpened;
    if (!opened) {
      std::string address = hasWebUrl ? info.webUrl : std::string();
      // useDefaultPage outranks webUrl. If storeUrl is then empty, the click goes to the store
      // app's page of the bundle, not back to webUrl.
      if (info.useDefaultPage) address = info.storeUrl;
      if (address.empty()) {
        Log::InfoFormat(kStoreDetailsMessage, info.bundleId);
        opened = OpenExternalUrl(std::string(kStoreDetailsLink) + "?id=" + info.bundleId + "&utm_source=" +
                                 info.utmSource);
      } else {
        // A bare host and path has no scheme and OpenExternalUrl would refuse it, so it gets https
        // in front.
        if (address.find("//") == std::string::npos) address = "https://" + address;
        opened = OpenExternalUrl(address);
      }
    }
    // When the address was refused, handled is false even though tracking may have succeeded; the
    // two flags travel separately.
    co_return ClickResult{opened, tracking.tracked};
  } catch (const HttpRequestException& error) {
    Log::ErrorFormat(kHttpError, error);
  } catch (const std::exception& error) {
    Log::ErrorFormat(kExceptionError, error);
  }
  co_return ClickResult{};
}

Utility::Task<ClickTargetUsingV3Waterfall::TrackingOutcome> ClickTargetUsingV3Waterfall::HandleClickTrackingUrls(
    const DisplayedAdInfo& info, bool openRedirects) {
  // `info` lives in the calling frame, which waits for this one.
  TrackingOutcome outcome;
  int sent = 0;
  bool allDelivered = true;
  const std::vector<std::string> urls = NonEmptyAddresses(info.clickTrackingUrls);
  for (const std::string& url : urls) {
    std::optional<std::string> link;
    if (url.find(RedirectTrue) != std::string::npos || !info.alreadyClicked) {
      const Utility::Task<RequestOutcome> request = RequestTrackingUrl(url, openRedirects);
      const RequestOutcome answer = co_await request;
      ++sent;
      allDelivered = allDelivered && answer.delivered;
      link = answer.link;
    }
    // With openRedirects false the loop ends after the first address, so an ad with three
    // addresses sends at most one request.
    if (!openRedirects) break;
    if (!link) continue;
    if (outcome.storeOpened) {
      Log::InfoFormat(kMultipleLinksMessage, url);
    } else {
      Log::InfoFormat(kFoundRedirectMessage, *link);
      // A refused link leaves storeOpened false, so the link of a later address still gets its
      // turn; after a successful opening, later links are only logged.
      outcome.storeOpened = OpenExternalUrl(*link);
    }
  }
  // allDelivered starts true, so sent > 0 keeps a click without requests from counting as tracked.
  // With two requests and one failure, sent is 2 but allDelivered is false, and tracked is false
  // on a first click.
  outcome.tracked = info.alreadyClicked || (sent > 0 && allDelivered);
  co_return outcome;
}

Utility::Task<ClickTargetUsingV3Waterfall::RequestOutcome> ClickTargetUsingV3Waterfall::RequestTrackingUrl(
    std::string url, bool checkForRedirect) {
  Log::InfoFormat(kCheckingMessage, checkForRedirect, url);
  RequestOutcome outcome;
  try {
    const Utility::Task<platform::HttpResponse> request = HttpGetAsync(*httpClient_, url);
    const platform::HttpResponse response = co_await request;
    // Delivery is judged apart from the redirect: a 302 without a Location counts as delivered but
    // yields no link.
    outcome.delivered = TrackingDelivered(response.status);
    const std::string location = response.headers.Get("Location").value_or(std::string());
    if (checkForRedirect && (response.status == 301 || response.status == 302) && !location.empty()) {
      Log::InfoFormat(kWasRedirectMessage, url);
      outcome.link = StoreLinkFor(location);
      if (*outcome.link != location) Log::InfoFormat(kReturningLinkMessage, *outcome.link, location);
    } else {
      Log::InfoFormat(kNotRedirectMessage, url);
    }
  } catch (const std::exception& error) {
    // When the request itself throws, the outcome keeps its defaults: not delivered, no link.
    Log::InfoFormat(kMalformedMessage, error, url);
  }
  co_return outcome;
}

}  // namespace Tessarin::CrossPromo
