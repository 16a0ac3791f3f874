/*
 * Turns the consent state and the node's settings into a queue request, and its answer into
 * waterfall entries for the ad-unit controllers. Initialize gathers node, services and app id,
 * then queries directly or goes through ActOnConsent, which queries, fetches the identifier first
 * or waits for a change. Query posts with retries and gives a 2xx body to Process, which maps each
 * requested list with ToEntries and passes it to Deliver. configNode_ doubles as the running flag:
 * Deinitialize clears it and Query tests it after each wait. The source must be owned by a
 * shared_ptr.
 */
#include "crosspromo/ad_server/yarv_waterfall_source.h"

#include <exception>

#include "crosspromo/ad_server/ad_server_exchange.h"
#include "crosspromo/ad_server/advertising_identifier_fetch.h"
#include "crosspromo/ad_server/queue_payload.h"
#include "crosspromo/ad_server/sign_records.h"
#include "crosspromo/ad_server/yarv_config_node.h"
#include "crosspromo/ad_server/yarv_messages.h"
#include "crosspromo/service/i_ad_unit_controller.h"
#include "crosspromo/targets/realtime_delay.h"
#include "crosspromo/webview/banner_controller.h"
#include "framework/advertising_id/i_advertising_id_service.h"
#include "framework/consent/i_consent_service.h"
#include "framework/core/config_tools.h"
#include "framework/json/json.h"
#include "framework/logging/log.h"
#include "framework/metadata/i_application_metadata_service.h"
#include "framework/metadata/system_locale_provider.h"

namespace Tessarin::CrossPromo::Yarv {

namespace {

using Consent::ConsentStatus;

// Unit names as sent in the request's adUnits list; the embedded square is asked for as "video".
constexpr const char* kBannerUnit = "banner";
constexpr const char* kSquareUnit = "video";
constexpr const char* kInterstitialUnit = "interstitial";
constexpr const char* kRewardedUnit = "rewarded";

constexpr const char* kEmptyBanners = "[yarv] Response for banners was successful, but the queue is empty!";
constexpr const char* kEmptySquares = "[yarv] Response for embedded squares was successful, but the queue is empty!";
constexpr const char* kEmptyInterstitials = "[yarv] Response for interstitials was successful, but the queue is empty!";
constexpr const char* kEmptyRewarded = "[yarv] Response for rewarded was successful, but the queue is empty!";

// Works for each response element type that has these common fields; the caller picks the two
// addresses, which are where the types differ. The element's appId fills all three identifiers of
// the entry.
template <class Element>
WaterfallEntry EntryOf(const Element& element, std::string hostAssetUrl, std::string contentUrl) {
  WaterfallEntry entry;
  entry.internalId = element.appId;
  entry.appStoreId = element.appId;
  entry.bundleId = element.appId;
  entry.targetPlacement = YarvWaterfallSource::DefaultPlacement;
  entry.hostAssetUrl = std::move(hostAssetUrl);
  // Copied here before the next line moves contentUrl away; swapping the two would leave
  // creationId with a moved-from string.
  entry.creationId = contentUrl;
  entry.contentAssetsUrl = {{WaterfallEntry::VideoRole, std::move(contentUrl)}};
  entry.displayName = element.appName;
  entry.mediaType = element.mediaType;
  entry.appStoreProductPageId = element.appStoreProductPageId;
  entry.alternativeClickUrl = element.alternativeClickUrl;
  entry.useDefaultPage = false;
  // The list has one item even if the element's address is empty, so readers must test the string
  // and not just the list's size, as the impression target does.
  entry.impressionUrls = {element.impressionUrl};
  entry.clickUrls = {element.clickUrl};
  return entry;
}

// Treats an empty or blank body like a JSON null. For " null\n" the first non-blank is at 1 and
// the last at 4, so the 4 characters from 1 are compared and match. The early return also keeps
// npos out of the subtraction.
bool IsNullBody(std::string_view body) {
  constexpr std::string_view kBlanks = " \t\r\n";
  const auto first = body.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return true;
  return body.substr(first, body.find_last_not_of(kBlanks) - first + 1) == "null";
}

}  // namespace

YarvWaterfallSource::YarvWaterfallSource() : YarvWaterfallSource(ConnectorServices::FromCore) {}

YarvWaterfallSource::YarvWaterfallSource(ConnectorServicesLookup services)
    : lookup_(std::move(services)), idfa_(DefaultIdfa) {}

YarvWaterfallSource::~YarvWaterfallSource() = default;

std::vector<WaterfallEntry> YarvWaterfallSource::ToEntries(const std::vector<BannerQueueResponseElement>& elements,
                                                           const YarvConfigNode& node) {
  // Strictly greater: a width of 700 still takes the standard image, 701 the tablet one. Measured
  // once, so all entries of one answer use the same choice.
  const bool tablet = BannerController::supportedBannerSize().width > TabletBannerWidth;
  std::vector<WaterfallEntry> entries;
  for (const auto& element : elements) {
    entries.push_back(EntryOf(element, node.bannerHtmlContainer,
                              tablet ? element.assets.ipadBannerUrl : element.assets.standardBannerUrl));
  }
  return entries;
}

std::vector<WaterfallEntry> YarvWaterfallSource::ToEntries(
    const std::vector<EmbeddedSquareQueueResponseElement>& elements) {
  std::vector<WaterfallEntry> entries;
  for (const auto& element : elements) entries.push_back(EntryOf(element, {}, element.assets.videoUrl));
  return entries;
}

std::vector<WaterfallEntry> YarvWaterfallSource::ToEntries(const std::vector<InterstitialQueueResponseElement>& elements) {
  std::vector<WaterfallEntry> entries;
  for (const auto& element : elements) {
    entries.push_back(EntryOf(element, element.assets.htmlUrl, element.assets.videoUrl));
  }
  return entries;
}

void YarvWaterfallSource::Initialize(AdControllerProvider getAdController) {
  getAdController_ = std::move(getAdController);
  configNode_ = Config::ConfigTools::LoadConfig()->GetDeserializedPropertyTree<YarvConfigNode>(YarvConfigNode::NodeKey);
  services_ = lookup_();
  // Without the metadata service the id is empty, and Query then stops with NoAppIdWarning before
  // sending anything.
  appId_ = services_.metadata ? services_.metadata->StoreApplicationIdentifier() : std::string();
  idfv_.reset();
  client_ = std::make_unique<platform::HttpClient>();
  Log::Info(InitializingMessage);

  if (services_.consent && services_.advertisingId) {
    ActOnConsent(services_.advertisingId->GetCachedConsentStatus());
    return;
  }
  Log::Warning(Messages::NoConsentServiceWarning);
  // Without a consent service nobody has agreed to the identifier's use: nothing personal is
  // fetched or sent.
  if (services_.consent) {
    FetchIdentifierThenQuery();
  } else {
    Query();
  }
}

// Clearing the node is what stops a running Query: it sees the null pointer after its current wait
// and returns without delivering. client_ is left in place because that exchange was started on
// it.
void YarvWaterfallSource::Deinitialize() {
  consentSubscription_.Reset();
  services_ = {};
  getAdController_ = nullptr;
  configNode_.reset();
}

Utility::Task<std::shared_ptr<IAdSignature>> YarvWaterfallSource::GetSkAdNetworkSignatureAsync(const std::string&,
                                                                                              AdUnit, std::uint16_t) {
  // The arguments are ignored, and the caller gets a non-null, default-constructed SignResponse.
  return Utility::Task<std::shared_ptr<IAdSignature>>::FromResult(std::make_shared<SignResponse>());
}

// Only Unknown subscribes, so once the consent is decided later changes no longer trigger a query.
// Denied resets idfa_ first, so an identifier from an earlier run cannot go into the payload.
void YarvWaterfallSource::ActOnConsent(ConsentStatus status) {
  switch (status) {
    case ConsentStatus::Unknown:
      if (services_.consent) {
        consentSubscription_ = services_.consent->ConsentChanged().Subscribe(
            [weak = weak_from_this()](Consent::ConsentType type) {
              if (const auto self = weak.lock()) self->OnConsentChanged(type);
            });
      }
      return;
    case ConsentStatus::Granted:
      FetchIdentifierThenQuery();
      return;
    case ConsentStatus::Denied:
      idfa_ = DefaultIdfa;
      Query();
      return;
  }
}

void YarvWaterfallSource::OnConsentChanged(Consent::ConsentType type) {
  if (type != Consent::ConsentType::AdvertisingIdentifier || !configNode_) return;
  // Must come before ActOnConsent: if the status is still Unknown, that call stores a new
  // subscription, which a later Reset would drop. Once decided, no subscription remains and a
  // second change cannot start a second query.
  consentSubscription_.Reset();
  // A missing identifier service counts as Denied, which queries with the zero identifier.
  ActOnConsent(services_.advertisingId ? services_.advertisingId->GetCachedConsentStatus() : ConsentStatus::Denied);
}

// A failed fetch ends the run with a logged error and false, and no query follows. If the source
// was stopped during the fetch, Query finds no node and returns at once.
Utility::Task<bool> YarvWaterfallSource::FetchIdentifierThenQuery() {
  const std::shared_ptr<YarvWaterfallSource> self = shared_from_this();
  try {
    const Utility::Task<std::string> fetch = FetchAdvertisingIdentifier(services_.advertisingId, true);
    idfa_ = co_await fetch;
  } catch (const std::exception& error) {
    Log::Error(Messages::FetchFailedPrefix + error.what());
    co_return false;
  }
  const Utility::Task<bool> query = Query();
  co_return co_await query;
}

Utility::Task<bool> YarvWaterfallSource::Query() {
  const std::shared_ptr<YarvWaterfallSource> self = shared_from_this();
  // This copy keeps the settings alive and unchanged in ownership across the waits, while the
  // member configNode_ is tested separately to learn whether the source was stopped.
  const std::shared_ptr<YarvConfigNode> node = configNode_;
  if (!node) co_return false;
  if (appId_.empty()) {
    Log::Warning(NoAppIdWarning);
    co_return false;
  }
  QueuePayload payload{idfa_, idfv_, appId_, Metadata::SystemLocaleProvider::RegionInfo().TwoLetterISORegionName(),
                       Metadata::SystemLocaleProvider::CultureInfo().TwoLetterISOLanguageName(), {}};
  if (node->queryForBanners) payload.adUnits.emplace_back(kBannerUnit);
  if (node->queryForEmbeddedSquare) payload.adUnits.emplace_back(kSquareUnit);
  if (node->queryForInterstitials) payload.adUnits.emplace_back(kInterstitialUnit);
  if (node->queryForRewarded) payload.adUnits.emplace_back(kRewardedUnit);
  if (payload.adUnits.empty()) {
    Log::Warning(NoUnitWarning);
    co_return false;
  }

  try {
    const std::string body = Serialization::Json::SerializeToString(payload);
    const std::string address = AdServerAddress(node->serviceUrl, QueuePath);
    // With Attempts at 3 and every exchange failing, posts go out as attempts 1, 2 and 3 with a
    // delay after the first two, 6 seconds of waiting in all. The third failure returns before the
    // delay.
    for (int attempt = 1; attempt <= Attempts; ++attempt) {
      Log::InfoFormat(QueryingMessage, address, attempt, Attempts);
      const Utility::Task<platform::HttpResponse> post = PostJsonAsync(*client_, address, body, RequestTimeout(*node));
      const platform::HttpResponse response = co_await post;
      if (!configNode_) co_return false;  // stopped meanwhile
      // Throwing leaves the loop for the catch below, so a request the client rejects as invalid
      // is not sent again.
      if (response.outcome == platform::HttpOutcome::InvalidRequest) throw ArgumentException(response.error);
      // An exchange without an answer becomes status 0, which matches neither 400 nor the 2xx
      // range and so falls through to the retry.
      const int status = response.completed() ? response.status : 0;
      if (status == 400) {
        Log::Error(std::string(BadRequestError) + MaskIdentifier(body, idfa_) + "\nResponse received:" +
                   MaskIdentifier(response.body, idfa_));
        co_return false;
      }
      if (status >= 200 && status < 300) {
        if (status == 204) {
          Log::Info(NoContentMessage);
          co_return false;
        }
        // If the body cannot be read as an answer, the exception goes to the catch below: it is
        // logged and the result is false, with no further attempt.
        Process(response.body);
        co_return true;
      }
      Log::WarningFormat(AttemptFailedWarning, attempt, Attempts, status, RetryDelaySeconds);
      if (attempt == Attempts) {
        Log::ErrorFormat(GaveUpError, Attempts);
        co_return false;
      }
      const Utility::Task<bool> wait = DelayRealtime(RetryDelaySeconds);
      co_await wait;
      if (!configNode_) co_return false;
    }
  } catch (const std::exception& error) {
    Log::ErrorFormat(CommunicationError, error);
  }
  co_return false;
}

// Called right after Query has tested configNode_, with no wait between, which is why the pointer
// can be dereferenced here. An answer for another app id is only warned about; its entries are
// still delivered.
void YarvWaterfallSource::Process(const std::string& body) {
  if (IsNullBody(body)) {
    Log::Warning(NullBodyWarning);
    return;
  }
  const auto response = Serialization::Json::DeserializeFromString<QueueResponse>(body);
  if (response.appId != appId_) Log::WarningFormat(OtherAppWarning, appId_, response.appId);
  const YarvConfigNode& node = *configNode_;
  const QueueAdUnits& units = response.queueAdUnits;
  // Lists for units that were not asked for are skipped, so a switched-off unit causes neither a
  // delivery nor an empty-queue warning.
  if (node.queryForBanners) Deliver(AdUnit::Banner, ToEntries(units.banners, node), kEmptyBanners);
  if (node.queryForEmbeddedSquare) Deliver(AdUnit::EmbeddedSquare, ToEntries(units.embeddedSquares), kEmptySquares);
  if (node.queryForInterstitials) Deliver(AdUnit::Interstitial, ToEntries(units.interstitials), kEmptyInterstitials);
  if (node.queryForRewarded) Deliver(AdUnit::Rewarded, ToEntries(units.rewarded), kEmptyRewarded);
}

// An empty list returns before the controller is looked up, so the controller keeps whatever data
// it had instead of having it replaced by nothing.
void YarvWaterfallSource::Deliver(AdUnit unit, const std::vector<WaterfallEntry>& entries, const char* emptyWarning) {
  if (entries.empty()) {
    Log::Warning(emptyWarning);
    return;
  }
  const std::shared_ptr<IAdUnitController> controller = getAdController_ ? getAdController_(unit) : nullptr;
  if (!controller) {
    Log::Error(NoControllerError);
    return;
  }
  controller->SetWaterfallsData(entries);
}

}  // namespace Tessarin::CrossPromo::Yarv
