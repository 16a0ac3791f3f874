#pragma once

#include <memory>
#include <string>

namespace platform::standins {

// What the revenue server's stand-in took since it started.
struct RevenueServerTraffic {
  int impressions = 0;
  double revenue = 0;  // the sum of the impressions' "revenue" numbers
  int refused = 0;
};

// The publisher's impression-revenue server as a run on this machine meets it: an https server
// on a loopback port to which every HttpClient of the process is routed for `host`, with a
// fresh certificate for that name that the clients trust while the stand-in lives (see
// LoopbackTlsServer). It takes the upload POSTs on "/send-data/ironsource/v1" and
// "/send-data/v1": a body that is a JSON object with the upload's fields ("ad_mediation",
// "app_id", "appsflyer_id", "server_version", "event_timestamp", "request_timestamp", all
// texts) is counted and answered 200 with {"status":"ok","message":"stored"}; anything else
// 400 with status "error" and the reason. Throws std::runtime_error when it cannot listen.
class RevenueServerStandIn {
 public:
  static constexpr const char* IronSourcePath = "/send-data/ironsource/v1";
  static constexpr const char* MoPubPath = "/send-data/v1";

  // Starts listening for `host` at once.
  explicit RevenueServerStandIn(std::string host);
  ~RevenueServerStandIn();
  RevenueServerStandIn(const RevenueServerStandIn&) = delete;
  RevenueServerStandIn& operator=(const RevenueServerStandIn&) = delete;

  // "https://<host>"; the upload paths follow it.
  std::string baseAddress() const;
  // The loopback port it listens on.
  int port() const;
  // Any thread.
  RevenueServerTraffic traffic() const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace platform::standins
