/*
 * Opens the store page for a tapped product and sends the tracking requests for taps and
 * impressions. HandleClick and HandleImpressionTracking check that their data is present, then
 * pass the request list to SendAll, which works through it with Send and logs failures instead of
 * passing them on. CheckRedirect is a separate path that requests a tracking address and reports
 * where it redirects. The coroutines that outlive a handler call take the shared client and their
 * data by value, so they do not depend on the handler or the caller's arguments staying alive.
 */
#include "crosspromo/more_games/default_more_games_click_target_handler.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <vector>

#include "crosspromo/targets/external_links.h"
#include "crosspromo/targets/http_get.h"
#include "framework/logging/log.h"
#include "framework/utility/web/url_encoded_payload.h"
#include "platform/net/http_client.h"

namespace Tessarin::CrossPromo {

namespace {

using Utility::Task;

// Case does not matter: "post" becomes POST. Text outside the five methods, such as "PATCH", gives
// nullopt, which Send turns into an exception before anything is sent. The unsigned char parameter
// matters because toupper is undefined for negative char values.
std::optional<platform::HttpMethod> MethodOf(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
  if (text.empty() || text == "GET") return platform::HttpMethod::Get;
  if (text == "POST") return platform::HttpMethod::Post;
  if (text == "PUT") return platform::HttpMethod::Put;
  if (text == "DELETE") return platform::HttpMethod::Delete;
  if (text == "HEAD") return platform::HttpMethod::Head;
  return std::nullopt;
}

// One tracking request; fails with HttpRequestException when it cannot be sent or no answer came.
Task<platform::HttpResponse> Send(platform::HttpClient& client, const CrossPromoAnalyticsItem& item) {
  const std::optional<platform::HttpMethod> method = MethodOf(item.method);
  if (!method) throw HttpRequestException("unknown method \"" + item.method + "\"");
  platform::HttpRequest request;
  request.method = *method;
  request.url = item.uri;
  request.inactivityTimeout = kTrackingRequestTimeout;
  // Awaited through a local: see the coroutine note in docs/engine.md.
  const Task<platform::HttpResponse> sent = HttpSendAsync(client, std::move(request));
  platform::HttpResponse response = co_await sent;
  // Only a request without a completed response fails here; the HTTP status is not examined, so a
  // completed 404 is returned like a 200.
  if (!response.completed()) {
    throw HttpRequestException(std::string(platform::ToString(response.outcome)) + ": " + response.error + " (" +
                               item.uri + ")");
  }
  co_return response;
}

// Sends the items one after the other; `kind` names the list in the log.
Task<bool> SendAll(std::shared_ptr<platform::HttpClient> client, std::vector<CrossPromoAnalyticsItem> items,
                   std::string kind, std::string productId) {
  using Handler = DefaultMoreGamesClickTargetHandler;
  for (const CrossPromoAnalyticsItem& item : items) {
    Log::InfoFormat(Handler::SendingMessage, Handler::Preamble, kind, item.uri);
    // The try block sits inside the loop, so one failed request is logged and the remaining items
    // are still sent.
    try {
      // Awaited through a local: see the coroutine note in docs/engine.md.
      const Task<platform::HttpResponse> sent = Send(*client, item);
      co_await sent;
    } catch (const std::exception& error) {
      Log::ErrorFormat(Handler::RequestError, Handler::Preamble, kind, item.uri, productId, error.what());
    }
  }
  // True means the list was worked through, not that each request succeeded; an empty list also
  // gives true.
  co_return true;
}

Task<std::optional<std::string>> CheckRedirect(std::shared_ptr<platform::HttpClient> client, std::string trackingUrl) {
  using Handler = DefaultMoreGamesClickTargetHandler;
  try {
    const Task<platform::HttpResponse> get = HttpGetAsync(*client, trackingUrl);
    const platform::HttpResponse response = co_await get;
    // Only status 302 counts as a redirect; another status, 301 included, gives nullopt.
    if (response.status != 302) co_return std::nullopt;
    const std::string location = response.headers.Get("Location").value_or("");
    // A store web address is rebuilt on kStoreDetailsLink with the query taken from the redirect;
    // a location on another host is returned unchanged.
    if (IsStoreWebHost(HostOf(location))) {
      std::string link = std::string(kStoreDetailsLink) + QueryOf(location);
      Log::InfoFormat(Handler::RedirectionMessage, Handler::Preamble, link, trackingUrl);
      co_return link;
    }
    Log::InfoFormat(Handler::WasRedirectMessage, Handler::Preamble, location);
    co_return location;
  } catch (const std::exception& error) {
    // A failed request is logged as information and ends in nullopt, the same result as an answer
    // that does not redirect.
    Log::InfoFormat(Handler::RedirectError, trackingUrl, error.what());
  }
  co_return std::nullopt;
}

}  // namespace

// CheckRedirect can see a 302 only when the client hands the redirect back instead of following
// it, so these options matter to it.
DefaultMoreGamesClickTargetHandler::DefaultMoreGamesClickTargetHandler()
    : httpClient_(std::make_shared<platform::HttpClient>(platform::HttpClientOptions{false})) {}

DefaultMoreGamesClickTargetHandler::~DefaultMoreGamesClickTargetHandler() = default;

std::string DefaultMoreGamesClickTargetHandler::StoreLinkOf(const CrossPromoGooglePlayTarget& target) {
  Web::UrlEncodedPayload query;
  // For the bundleId "com.example.game" and an empty utmSource, the query carries that id and
  // defaultUtm as its source.
  query.Add("id", target.bundleId).Add("utm_source", target.utmSource.empty() ? defaultUtm : target.utmSource);
  return std::string(kStoreDetailsLink) + "?" + query.ToString();
}

Task<bool> DefaultMoreGamesClickTargetHandler::HandleImpressionTracking(CrossPromoAnalytics analytics,
                                                                         std::string productId) {
  // An absent list is an error and gives false at once; a list that is present but empty passes
  // and completes with true.
  if (!analytics.onImpression) {
    Log::ErrorFormat(NoImpressionLinksError, Preamble, productId);
    return Task<bool>::FromResult(false);
  }
  return SendAll(httpClient_, *analytics.onImpression, "onImpression", productId);
}

Task<bool> DefaultMoreGamesClickTargetHandler::HandleClick(CrossPromoClickTarget clickTarget,
                                                            CrossPromoAnalytics analytics, std::string productId) {
  // Both parts are checked before anything happens, so a product without a click list does not
  // open the store either.
  if (!analytics.onClick || !clickTarget.googlePlay) {
    Log::ErrorFormat(NoClickLinksError, Preamble, productId);
    return Task<bool>::FromResult(false);
  }
  // The store is opened before the tracking requests are handed over, so the user does not wait
  // for them and their failure cannot stop the page from opening.
  OpenExternalUrl(StoreLinkOf(*clickTarget.googlePlay));
  return SendAll(httpClient_, *analytics.onClick, "onClick", productId);
}

Task<std::optional<std::string>> DefaultMoreGamesClickTargetHandler::MakeRequestAndCheckForRedirect(
    std::string trackingUrl) {
  return CheckRedirect(httpClient_, std::move(trackingUrl));
}

}  // namespace Tessarin::CrossPromo
