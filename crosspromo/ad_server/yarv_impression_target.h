#pragma once

#include <memory>
#include <optional>
#include <string>

#include "crosspromo/ad_server/connector_services.h"
#include "crosspromo/service/i_impression_target.h"
#include "engine/core/event.h"
#include "framework/consent/consent_type.h"
#include "platform/net/http_client.h"

namespace Tessarin::CrossPromo::Yarv {

class YarvConfigNode;

// The impression target of the ad-server connector (priority -10, after the generic target):
// for an ad whose offer has no impression address it posts a "display" event to the node's
// server ("api/event"), once, and reports the impression handled whatever the server answers.
// The identifier sent is the advertising identifier while its consent is granted (it is
// fetched whenever the consent becomes granted), else the zero identifier; without a consent
// service it is never fetched. Failures are logged, never retried.
class YarvImpressionTarget final : public IImpressionTarget, public std::enable_shared_from_this<YarvImpressionTarget> {
 public:
  static constexpr const char* FullName = "Tessarin.CrossPromo.Yarv.YarvImpressionTarget";
  static constexpr int TargetPriority = -10;
  static constexpr const char* DisplayEvent = "display";
  static constexpr const char* ServerFailedError =
      "[yarv] Impression event failed server-side.\nHttp code:{0}\nMessage:\n{1}\nPayload: {2}";
  static constexpr const char* SendFailedWarning = "[yarv] Failed to send impression event.\nException:{0}\nMessage:\n{1}";
  static constexpr const char* ClientFailedError = "[yarv] Impression event failed client-side.\nException:{0}\nMessage:\n{1}";

  // Finds its services in the core.
  YarvImpressionTarget();
  explicit YarvImpressionTarget(ConnectorServicesLookup services);
  ~YarvImpressionTarget() override;

  int Priority() const override { return TargetPriority; }
  // Reads the node and the app's package name and follows the advertising-identifier consent.
  void Initialize() override;
  void Deinitialize() override;
  // False at once for an ad with an impression address; else the event, then true. An
  // undefined unit faults the task with an ArgumentOutOfRangeException naming "adUnit".
  Utility::Task<bool> ExecuteImpression(AdUnit unit, DisplayedAdInfo info) override;

  // The identifier kept for the events (sent only while the consent is granted).
  const std::string& idfa() const { return idfa_; }

 private:
  void OnConsentChanged(Consent::ConsentType type);
  Utility::Task<bool> Fetch();
  std::string IdentifierToSend() const;
  Consent::ConsentStatus CachedStatus() const;

  ConnectorServicesLookup lookup_;
  ConnectorServices services_;  // found by Initialize
  std::shared_ptr<YarvConfigNode> configNode_;
  std::string idfa_;
  std::optional<std::string> idfv_;  // always absent on this platform
  std::string appId_;
  std::unique_ptr<platform::HttpClient> httpClient_;
  engine::Subscription consentSubscription_;
};

}  // namespace Tessarin::CrossPromo::Yarv
