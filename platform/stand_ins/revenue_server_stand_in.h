#pragma once

#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace httplib {
class Server;
}

namespace platform {

// The publisher's impression-revenue server as the desktop game and the headless runner meet
// it: https on 127.0.0.1 with an ephemeral port and a certificate made for the run, taking the
// upload POSTs on "/send-data/ironsource/v1" and "/send-data/v1". A body that is a JSON object
// with the upload's fields ("ad_mediation", "app_id", "appsflyer_id", "server_version",
// "event_timestamp", "request_timestamp", all texts) is counted and answered 200 with
// {"status":"ok","message":"stored"}; anything else 400 with status "error" and the reason.
// Serves on a thread of its own from construction to destruction.
class RevenueServerStandIn {
 public:
  struct Totals {
    int impressions = 0;
    double revenue = 0;  // the sum of the impressions' "revenue" numbers
    int refused = 0;
  };

  static constexpr const char* IronSourcePath = "/send-data/ironsource/v1";
  static constexpr const char* MoPubPath = "/send-data/v1";

  // The certificate and its key are written to `folder` (made when missing). Throws
  // std::runtime_error when the server cannot start.
  explicit RevenueServerStandIn(const std::filesystem::path& folder);
  ~RevenueServerStandIn();
  RevenueServerStandIn(const RevenueServerStandIn&) = delete;
  RevenueServerStandIn& operator=(const RevenueServerStandIn&) = delete;

  // "https://127.0.0.1:<port>"; the upload paths follow it.
  std::string baseAddress() const;
  // The certificate a client is to trust.
  const std::filesystem::path& certificatePath() const { return certificatePath_; }
  // Any thread.
  Totals totals() const;

 private:
  // The answer to one upload body: its status and the answer's text.
  std::pair<int, std::string> Take(const std::string& body);

  std::filesystem::path certificatePath_;
  std::unique_ptr<httplib::Server> server_;
  int port_ = 0;
  mutable std::mutex mutex_;
  Totals totals_;  // guarded by mutex_
  std::thread thread_;
};

}  // namespace platform
