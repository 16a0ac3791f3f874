#pragma once

#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "framework/firebase/i_firebase_remote_config.h"
#include "sdk/revenue/pending_impressions.h"
#include "sdk/revenue/revenue_floors.h"
#include "sdk/revenue/revenue_server.h"
#include "sdk/revenue/revenue_sources.h"

namespace platform {
class HttpClient;
struct HttpResponse;
}

namespace Vexta {

// Ad-revenue tracking: every paid impression the mediation provider reports is added to the
// lifetime revenue kept on the device ("QD_LIFETIME_REVENUE"), which sends once-only events
// as it passes revenue floors (Firebase, AppsFlyer, Facebook), and is queued for upload to the
// publisher's revenue server, one POST per impression, until the server has it. A component on
// the provider's child object "AdImpressionTracker". Main thread.
//
// The upload sequence runs while impressions wait, one request at a time, oldest first: a 2xx
// delivers the impression, a 4xx other than 408 and 429 drops it with a logged error, anything
// else (no answer within the request time-out, 408, 429, 5xx) waits failCount³ seconds of game
// time, at most an hour, and tries the same impression again. Impressions are stored before
// they are sent and removed once delivered, so a kill in between sends them at the next start.
class AdImpressionTracker final : public engine::Behaviour {
 public:
  static constexpr const char* ObjectName = "AdImpressionTracker";
  static constexpr const char* ServerVersion = "v1";
  static constexpr const char* IronSourceServerApi = "/send-data/ironsource/";
  static constexpr const char* MoPubServerApi = "/send-data/";
  static constexpr const char* MoPubMediation = "MoPub";
  static constexpr int MaxFbEventFloor = 11;
  static constexpr double MaxUploadWaitSeconds = 3600;
  static constexpr const char* LifetimeRevenueKey = "QD_LIFETIME_REVENUE";
  static constexpr const char* AdSourceKey = "VEXTA_ad_source";
  static constexpr const char* UnknownSource = "unknown";

  static constexpr const char* FacebookImpressionLog = "AdImpressionTracker :: SentAdImpressionEventToFacebook :: AdImpression with revenue = ";
  static constexpr const char* FacebookPurchaseLog = "AdImpressionTracker :: SentImpressionToFacebook :: Log :: Purchase 0.1$";
  static constexpr const char* UploadOkLog = "AdImpressionTracker :: SendingImpressionData :: OK";
  static constexpr const char* ServerErrorLog = "AdImpressionTracker :: SendingImpressionData :: Server Error :: ";
  static constexpr const char* UnreadableAnswerLog = "AdImpressionTracker :: SendingImpressionData :: Can't Deserialize server response :: ";
  static constexpr const char* RefusedLog = "AdImpressionTracker :: SendingImpressionData :: the server refused the impression; it is dropped :: ";
  static constexpr const char* InsecureServerError = "AdImpressionTracker :: the revenue server's address is not https; impressions wait unsent";
  static constexpr const char* BadRevenueWarning = "AdImpressionTracker :: TrackImpression :: a revenue that is not a finite, non-negative number is ignored :: ";
  static constexpr const char* BadStoredRevenueWarning = "AdImpressionTracker :: the stored lifetime revenue is not a finite, non-negative number; it starts from 0 :: ";

  // The revenue server of this app.
  static inline RevenueServer server;

  // A tracker that waits for Initialize.
  AdImpressionTracker();
  ~AdImpressionTracker() override;

  // Follows remote configuration for the source lists, reads the lifetime revenue and the
  // waiting impressions, and starts the upload sequence when impressions wait.
  void Initialize();
  // One paid impression: `impressionDict` is the network's data (a JSON object; anything else
  // is none, and nothing happens), `revenue` in USD when the network gave one. A revenue that
  // is not finite or is negative counts as none, with a warning.
  void TrackImpression(const nlohmann::json& impressionDict, const std::string& adMediation,
                       std::optional<double> revenue);
  // Reads the four source lists from a remote-configuration result.
  void GetConfiguration(const Tessarin::Firebase::RemoteParameters& config);

  // The seconds of game time before the next try after `failCount` failures in a row.
  static double UploadWaitSeconds(int failCount);

  // Where the tracker stands: the lifetime revenue, whether an upload runs, the failures in a row,
  // the waiting impressions, the three floor walks and the source lists.
  double lifetimeRevenue() const { return lifetimeRevenue_; }
  bool impressionSending() const { return impressionSending_; }
  int failCount() const { return failCount_; }
  const PendingImpressions& impressionList() const { return impressionList_; }
  const RevenueFloors& revenueFloors() const { return revenueFloors_; }
  const RevenueFloors& revenueAppsFlyerFloors() const { return revenueAppsFlyerFloors_; }
  const RevenueFloors& fbImpressionFloors() const { return fbImpressionFloors_; }
  const RevenueSources& sources() const { return sources_; }

 private:
  void BindRemoteConfig();
  void UnbindRemoteConfig();
  void LoadLifetimeRevenue();
  void SendFacebookImpression(double revenue);
  void LifetimeFloors(std::optional<double> revenue);
  void FacebookFloors();
  nlohmann::json UploadEntry(const nlohmann::json& impressionDict, const std::string& adMediation) const;
  void StartSending();
  engine::Coroutine SendImpressions();
  void Deliver(const platform::HttpResponse& response, int entry);

  int failCount_ = 0;                // consecutive failed uploads; back to 0 on any answer that ends one
  bool impressionSending_ = false;   // the upload sequence runs; set when it starts, cleared when the list is empty
  bool insecureReported_ = false;    // the https error was logged
  double lifetimeRevenue_ = 0;       // USD, stored after each impression
  PendingImpressions impressionList_;
  RevenueFloors revenueFloors_;           // Firebase: announced when the lifetime is above
  RevenueFloors revenueAppsFlyerFloors_;  // AppsFlyer: likewise
  RevenueFloors fbImpressionFloors_;      // Facebook: announced when the lifetime is at least
  RevenueSources sources_;
  std::unique_ptr<platform::HttpClient> client_;  // made for the first upload
  engine::Subscription coreInitialized_, coreWillDeinitialize_, remoteLoads_;
};

}  // namespace Vexta
