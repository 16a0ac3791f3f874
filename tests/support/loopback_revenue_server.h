#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/loopback_server.h"

namespace testing_support {

// The publisher's impression-revenue server on 127.0.0.1, over TLS with a test certificate
// that the process trusts while the server lives (unless made untrusted). It takes POSTs on the two upload paths
// ("/send-data/ironsource/v1" and "/send-data/v1"), answers each with the next scripted
// answer (then the default: 200 with status "ok") and records every request.
class LoopbackRevenueServer {
 public:
  struct Answer {
    enum class Kind {
      Respond,         // `status` with `body`
      Stall,           // the header fields and nothing more until the server stops
      ResetMidAnswer,  // the header fields and part of the body, then the connection closes
    };
    Kind kind = Kind::Respond;
    int status = 200;
    std::string body = R"({"status":"ok","message":"stored"})";

    static Answer Status(int status, std::string body = R"({"status":"ok","message":"stored"})") {
      return {Kind::Respond, status, std::move(body)};
    }
    static Answer Stall() { return {Kind::Stall, 200, {}}; }
    static Answer ResetMidAnswer() { return {Kind::ResetMidAnswer, 200, {}}; }
  };

  struct Request {
    std::string method;
    std::string path;
    std::string contentType;
    std::string body;
    nlohmann::json json;  // the body parsed; discarded when it is not JSON
    int status = 0;       // what the server answered (0 for a stall or a reset)
  };

  static constexpr const char* IronSourcePath = "/send-data/ironsource/v1";
  static constexpr const char* MoPubPath = "/send-data/v1";

  explicit LoopbackRevenueServer(bool trusted = true);
  ~LoopbackRevenueServer();

  // "https://127.0.0.1:<port>", to which the upload paths are added.
  std::string baseAddress() const;
  // What another process is to trust to reach it.
  std::filesystem::path certificatePath() const { return server_.certificate().certificatePath(); }

  // The answers to the next requests, in order, after those still scripted.
  void Script(std::vector<Answer> answers);
  void SetDefault(Answer answer);

  std::vector<Request> requests() const;
  int requestCount() const;
  // Waits until `count` requests have arrived; false when they did not in time.
  bool WaitForRequests(int count, std::chrono::milliseconds limit = std::chrono::seconds(10)) const;

 private:
  void Serve(const httplib::Request& request, httplib::Response& response);

  mutable std::mutex mutex_;
  mutable std::condition_variable changed_;
  std::deque<Answer> script_;     // guarded by mutex_
  Answer default_;                // guarded by mutex_
  std::vector<Request> requests_;  // guarded by mutex_
  bool stopping_ = false;          // guarded by mutex_
  LoopbackServer server_;  // last: stops first, while the rest is still there
};

}  // namespace testing_support
