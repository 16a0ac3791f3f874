#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "crosspromo/ad_server/connector_services.h"
#include "crosspromo/ad_server/queue_response.h"
#include "crosspromo/service/i_waterfalls_source.h"
#include "crosspromo/service/waterfall_entry.h"
#include "engine/core/event.h"
#include "framework/consent/consent_type.h"
#include "platform/net/http_client.h"

namespace Tessarin::CrossPromo::Yarv {

class YarvConfigNode;

// The cross-promotion service's waterfall source on the publisher's ad server. Once the
// advertising-identifier consent is decided it asks "api/queue" of the node's server, once
// per run, for the queue of promoted apps of each unit the node names, and hands each unit's
// controller its offers.
//
// Consent: without a consent service nothing personal is sent (the zero identifier, no fetch);
// with one, the advertising-identifier service's cached status decides: Denied queries at once
// with the zero identifier, Granted fetches the identifier and then queries, Unknown waits for
// the consent service's ConsentChanged of the advertising-identifier consent and decides again.
//
// The exchange: up to Attempts POSTs, RetryDelaySeconds of unscaled frame time apart; 400 is
// final, 204 means no ads, another 2xx is the answer, anything else (also a time-out or no
// connection) is retried. The answer's lists become waterfall entries, delivered to the
// controllers on the main thread. Everything runs on the main thread; Deinitialize ends the
// wait for consent and drops what a running exchange would deliver.
class YarvWaterfallSource final : public IWaterfallsSource, public std::enable_shared_from_this<YarvWaterfallSource> {
 public:
  static constexpr const char* FullName = "Tessarin.CrossPromo.Yarv.YarvWaterfallSource";
  static constexpr int Attempts = 3;
  static constexpr double RetryDelaySeconds = 3.0;

  static constexpr const char* InitializingMessage = "Initializing YARV waterfall source";
  static constexpr const char* NoAppIdWarning =
      "[yarv] App Id is not set in Yarv Config Node. Won't query service for ads.";
  static constexpr const char* NoUnitWarning =
      "[yarv] There's no ad unit for which 'Use' is marked as 'true' in the Yarv Config Node. Won't query service for "
      "ads.";
  static constexpr const char* QueryingMessage = "Querying {0} on attempt {1} of {2}";
  static constexpr const char* BadRequestError = "[yarv] Bad Request. No retry attempts will be made.\nRequest sent:";
  static constexpr const char* NoContentMessage =
      "[yarv] queue request was successful, but no content is available for this app.";
  static constexpr const char* AttemptFailedWarning =
      "[yarv] Could not fetch data from server on attempt {0} of {1}. Http return code: {2}. Waiting {3} seconds to "
      "retry.";
  static constexpr const char* GaveUpError = "[yarv] Could not fetch queue data after {0} failed attempts.";
  static constexpr const char* CommunicationError = "[yarv] Exception during communication with server.\n{0}";
  static constexpr const char* NullBodyWarning = "[yarv] Queue response was successful, but the response body is null!";
  static constexpr const char* OtherAppWarning =
      "[yarv] Queue response has a different app id than queried!. Queried: `{0}` Got: `{1}`";
  static constexpr const char* NoControllerError = "[yarv] Could not communicate with Ad Controller to set waterfalls data";
  static constexpr const char* DefaultPlacement = "default";
  // Wider banners than this get the tablet image.
  static constexpr float TabletBannerWidth = 700.0f;

  // Finds its services in the core.
  YarvWaterfallSource();
  explicit YarvWaterfallSource(ConnectorServicesLookup services);
  ~YarvWaterfallSource() override;

  // Reads the node and the app's identifier, then acts on the consent (see the class comment).
  void Initialize(AdControllerProvider getAdController) override;
  // Drops the controllers' provider and the node and stops waiting for consent.
  void Deinitialize() override;
  // Completes at once with an empty signature.
  Utility::Task<std::shared_ptr<IAdSignature>> GetSkAdNetworkSignatureAsync(const std::string& promotedAppId,
                                                                            AdUnit unit,
                                                                            std::uint16_t fidelityType) override;

  // The identifier the query sends; the zero identifier until fetched.
  const std::string& idfa() const { return idfa_; }

  // The waterfall entries of one unit's answer, in the answer's order (a banner's host page is
  // the node's bannerHtmlContainer).
  static std::vector<WaterfallEntry> ToEntries(const std::vector<BannerQueueResponseElement>& elements,
                                               const YarvConfigNode& node);
  // Embedded-square elements (their clip is the "video" content; no host page).
  static std::vector<WaterfallEntry> ToEntries(const std::vector<EmbeddedSquareQueueResponseElement>& elements);
  // Interstitial and rewarded elements (one type).
  static std::vector<WaterfallEntry> ToEntries(const std::vector<InterstitialQueueResponseElement>& elements);

 private:
  void ActOnConsent(Consent::ConsentStatus status);
  void OnConsentChanged(Consent::ConsentType type);
  Utility::Task<bool> FetchIdentifierThenQuery();
  Utility::Task<bool> Query();
  // Files the answer's lists with the controllers; throws when the body is not an answer.
  void Process(const std::string& body);
  void Deliver(AdUnit unit, const std::vector<WaterfallEntry>& entries, const char* emptyWarning);

  ConnectorServicesLookup lookup_;
  ConnectorServices services_;  // found by Initialize
  AdControllerProvider getAdController_;
  std::shared_ptr<YarvConfigNode> configNode_;  // null before Initialize and after Deinitialize
  std::string idfa_;
  std::optional<std::string> idfv_;  // always absent on this platform
  std::string appId_;
  std::unique_ptr<platform::HttpClient> client_;
  engine::Subscription consentSubscription_;  // while waiting for the advertising-identifier consent
};

}  // namespace Tessarin::CrossPromo::Yarv
