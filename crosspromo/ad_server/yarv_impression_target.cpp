/*
 * Posts one display event for an ad that carries no impression address. Initialize loads the node
 * and the services, may start a fetch and subscribes to consent changes; a later grant runs Fetch
 * again, which writes idfa_. ExecuteImpression reads that shared state, builds the payload and
 * awaits a single post. The target must be owned by a shared_ptr, because its coroutines call
 * shared_from_this and its subscription uses weak_from_this.
 */
#include "crosspromo/ad_server/yarv_impression_target.h"

#include <exception>

#include "crosspromo/ad_server/ad_server_exchange.h"
#include "crosspromo/ad_server/advertising_identifier_fetch.h"
#include "crosspromo/ad_server/event_payload.h"
#include "crosspromo/ad_server/yarv_config_node.h"
#include "crosspromo/ad_server/yarv_messages.h"
#include "crosspromo/service/argument_out_of_range_exception.h"
#include "engine/core/application.h"
#include "framework/advertising_id/i_advertising_id_service.h"
#include "framework/consent/i_consent_service.h"
#include "framework/core/config_tools.h"
#include "framework/json/json.h"
#include "framework/logging/log.h"
#include "framework/utility/exceptions.h"
#include "framework/utility/type_name.h"

namespace Tessarin::CrossPromo::Yarv {

namespace {

using Consent::ConsentStatus;

// MoreGames and InteractiveIcon break out to the same throw as a value outside the enum, so this
// connector reports four units. The embedded square is reported as "default", unlike the "video"
// used to request it in the queue.
const char* PlacementNameOf(AdUnit unit) {
  switch (unit) {
    case AdUnit::EmbeddedSquare: return "default";
    case AdUnit::Banner: return "banner";
    case AdUnit::Interstitial: return "interstitial";
    case AdUnit::Rewarded: return "rewarded";
    case AdUnit::MoreGames:
    case AdUnit::InteractiveIcon: break;
  }
  throw ArgumentOutOfRangeException("adUnit");
}

}  // namespace

YarvImpressionTarget::YarvImpressionTarget() : YarvImpressionTarget(ConnectorServices::FromCore) {}

YarvImpressionTarget::YarvImpressionTarget(ConnectorServicesLookup services)
    : lookup_(std::move(services)), idfa_(DefaultIdfa), httpClient_(std::make_unique<platform::HttpClient>()) {}

YarvImpressionTarget::~YarvImpressionTarget() = default;

void YarvImpressionTarget::Initialize() {
  configNode_ = Config::ConfigTools::LoadConfig()->GetDeserializedPropertyTree<YarvConfigNode>(YarvConfigNode::NodeKey);
  appId_ = engine::Application::identifier();
  idfv_.reset();
  services_ = lookup_();
  const auto& consent = services_.consent;
  if (!consent || !services_.advertisingId) {
    Log::Warning(Messages::NoConsentServiceWarning);
    // Without a consent service the identifier stays the zero one: nobody agreed to its use.
    if (consent) Fetch();
    return;
  }
  const ConsentStatus status = services_.advertisingId->GetCachedConsentStatus();
  switch (status) {
    case ConsentStatus::Granted: Fetch(); break;
    case ConsentStatus::Unknown:
    case ConsentStatus::Denied: break;
    default: Utility::Exceptions::Throw(ArgumentOutOfRangeException("status"));
  }
  // The callback holds a weak pointer, so the subscription does not keep the target alive.
  // Subscribing is needed even when the status is already Granted, since consent can be withdrawn
  // and granted again.
  consentSubscription_ = consent->ConsentChanged().Subscribe([weak = weak_from_this()](Consent::ConsentType type) {
    if (const auto self = weak.lock()) self->OnConsentChanged(type);
  });
}

void YarvImpressionTarget::Deinitialize() {
  consentSubscription_.Reset();
  services_ = {};
}

ConsentStatus YarvImpressionTarget::CachedStatus() const {
  return services_.advertisingId ? services_.advertisingId->GetCachedConsentStatus() : ConsentStatus::Unknown;
}

void YarvImpressionTarget::OnConsentChanged(Consent::ConsentType type) {
  if (type == Consent::ConsentType::AdvertisingIdentifier && CachedStatus() == ConsentStatus::Granted) Fetch();
}

// Callers here drop the returned task, so a failure is logged and turned into false instead of
// being left in the task. idfa_ then keeps its earlier value. The local self keeps the object
// alive while the fetch is awaited.
Utility::Task<bool> YarvImpressionTarget::Fetch() {
  const std::shared_ptr<YarvImpressionTarget> self = shared_from_this();
  try {
    const Utility::Task<std::string> fetch = FetchAdvertisingIdentifier(services_.advertisingId, false);
    idfa_ = co_await fetch;
  } catch (const std::exception& error) {
    Log::Error(Messages::FetchFailedPrefix + error.what());
    co_return false;
  }
  co_return true;
}

std::string YarvImpressionTarget::IdentifierToSend() const {
  if (!services_.consent) return idfa_;
  // A fetched identifier stays in idfa_ after consent is withdrawn, so the status is read again
  // for each event: Granted sends idfa_, while Denied and Unknown send DefaultIdfa.
  return CachedStatus() == ConsentStatus::Granted ? idfa_ : std::string(DefaultIdfa);
}

Utility::Task<bool> YarvImpressionTarget::ExecuteImpression(AdUnit unit, DisplayedAdInfo info) {
  // The first address decides: an empty list and a list starting with an empty string both go on
  // to the event.
  if (!info.impressionTrackingUrls.empty() && !info.impressionTrackingUrls.front().empty()) co_return false;
  const std::shared_ptr<YarvImpressionTarget> self = shared_from_this();
  EventPayload payload;
  payload.idfa = IdentifierToSend();
  payload.idfv = idfv_;
  payload.appId = appId_;
  payload.eventType = DisplayEvent;
  // Runs before the try block, so the exception for an unsupported unit reaches the awaiting
  // caller instead of being logged as a client-side failure.
  payload.adUnitType = PlacementNameOf(unit);
  payload.promotedAppName = info.promotedAppName;
  payload.promotedAppId = info.promotedAppId;
  payload.promotedAppType = info.promotedMediaType;
  payload.clickTrackingUrl = info.clickTrackingUrls.empty() ? std::string() : info.clickTrackingUrls.front();
  payload.assetUrl = info.creationId;

  try {
    if (!configNode_) throw InvalidOperationException("The impression target has not been initialized.");
    const std::string body = Serialization::Json::SerializeToString(payload);
    const Utility::Task<platform::HttpResponse> post =
        PostJsonAsync(*httpClient_, AdServerAddress(configNode_->serviceUrl, EventPath), body, RequestTimeout(*configNode_));
    const platform::HttpResponse response = co_await post;
    // An invalid request is thrown so that the catch below logs it as client-side. Other exchanges
    // that did not complete get a warning, and a completed one with a failing status gets an
    // error.
    if (response.outcome == platform::HttpOutcome::InvalidRequest) throw ArgumentException(response.error);
    if (!response.completed()) {
      Log::WarningFormat(SendFailedWarning, platform::ToString(response.outcome), response.error);
    } else if (!response.succeeded()) {
      // The body may echo the request, so the identifier is masked in both texts before they reach
      // the log.
      Log::ErrorFormat(ServerFailedError, response.status, MaskIdentifier(response.body, idfa_),
                       MaskIdentifier(body, idfa_));
    }
  } catch (const std::exception& error) {
    Log::ErrorFormat(ClientFailedError, DemangledName(typeid(error)), error.what());
  }
  co_return true;
}

}  // namespace Tessarin::CrossPromo::Yarv
