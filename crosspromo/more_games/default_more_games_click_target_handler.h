#pragma once

#include <memory>
#include <optional>
#include <string>

#include "crosspromo/more_games/i_click_target_handler.h"
#include "framework/utility/task.h"

namespace platform {
class HttpClient;
}

namespace Tessarin::CrossPromo {

// The more-games page's handler on Android: a product shown sends its onImpression tracking
// requests, a product tapped opens its Google Play page ("market://details", with the bundle
// id and campaign source URL-encoded) and sends its onClick requests. Each request uses its
// item's method, one after the other; a failed one is logged and the next goes. Redirects are
// not followed.
class DefaultMoreGamesClickTargetHandler final : public IClickTargetHandler {
 public:
  static constexpr const char* defaultUtm = "quorvan_crosspromo";
  static constexpr const char* Preamble = "[CP ClickTarget Handler]";
  static constexpr const char* NoImpressionLinksError = "{0} null onImpression analytics for {1}";
  static constexpr const char* NoClickLinksError = "{0} null onClick analytics for {1}";
  static constexpr const char* SendingMessage = "{0} sending {1} request to {2}";
  static constexpr const char* RequestError = "{0} Exception trying to use analytics {1} link {2} for product {3}: {4}";
  static constexpr const char* RedirectionMessage = "{0} returning redirection link {1} from uri {2}";
  static constexpr const char* WasRedirectMessage = "{0} link {1} was redirect";
  static constexpr const char* RedirectError = "[cp] Exception while trying to execute click (malformed uri?) {0} {1}";

  // A handler with its own HTTP client (no redirects followed), which its running requests share.
  DefaultMoreGamesClickTargetHandler();
  ~DefaultMoreGamesClickTargetHandler() override;

  Utility::Task<bool> HandleImpressionTracking(CrossPromoAnalytics analytics, std::string productId) override;
  // Opens the store page first, so the player never waits for the tracking.
  Utility::Task<bool> HandleClick(CrossPromoClickTarget clickTarget, CrossPromoAnalytics analytics,
                                  std::string productId) override;
  // The address a 302 answer to a GET of `trackingUrl` points to (a store web page becomes the
  // store app's page); nothing for any other answer or a failed request.
  Utility::Task<std::optional<std::string>> MakeRequestAndCheckForRedirect(std::string trackingUrl);

  // "market://details?id=<bundle id>&utm_source=<source, else defaultUtm>", both encoded.
  static std::string StoreLinkOf(const CrossPromoGooglePlayTarget& target);

 private:
  std::shared_ptr<platform::HttpClient> httpClient_;
};

}  // namespace Tessarin::CrossPromo
