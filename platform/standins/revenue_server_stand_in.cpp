/*
 * Answers revenue uploads on two POST paths through one handler that checks the body, updates the
 * shared counters and replies in JSON. The handlers run on the server's threads while traffic()
 * may be called from others, so the counters are touched only under the mutex.
 */
#include "platform/standins/revenue_server_stand_in.h"

#include <httplib.h>

#include <mutex>

#include <nlohmann/json.hpp>

#include "platform/standins/loopback_tls_server.h"

namespace platform::standins {

namespace {

constexpr const char* kRequiredFields[] = {"ad_mediation",    "app_id",           "appsflyer_id", "server_version",
                                           "event_timestamp", "request_timestamp"};

std::string AnswerText(const char* status, const std::string& message) {
  return nlohmann::json{{"status", status}, {"message", message}}.dump();
}

}  // namespace

struct RevenueServerStandIn::State {
  std::string host;
  mutable std::mutex mutex;
  RevenueServerTraffic traffic;  // guarded by mutex
  // Last: stopped first, while the handlers' state is still there.
  LoopbackTlsServer tls;

  // Members initialise in declaration order, so host copies the name before tls moves it away.
  explicit State(std::string name) : host(name), tls({std::move(name)}, "the revenue server stand-in") {}

  void Upload(const httplib::Request& request, httplib::Response& response) {
    // With exceptions off, malformed text yields a discarded value, which is not an object and so
    // gets the 400 below.
    const nlohmann::json impression = nlohmann::json::parse(request.body, nullptr, false);
    std::string fault;
    if (!impression.is_object()) {
      fault = "the body is not a JSON object";
    } else {
      // The loop does not stop at the first fault, so the last one is reported: "{}" is answered
      // with "request_timestamp" is missing. A field that is not a string counts as missing too.
      for (const char* field : kRequiredFields) {
        const auto found = impression.find(field);
        if (found == impression.end() || !found->is_string()) fault = std::string("\"") + field + "\" is missing";
      }
    }
    std::lock_guard lock(mutex);
    if (!fault.empty()) {
      ++traffic.refused;
      response.status = 400;
      response.set_content(AnswerText("error", fault), "application/json");
      return;
    }
    ++traffic.impressions;
    // Revenue is optional: without a number here the impression still counts and the sum stays
    // unchanged.
    if (const auto revenue = impression.find("revenue"); revenue != impression.end() && revenue->is_number()) {
      traffic.revenue += revenue->get<double>();
    }
    response.set_content(AnswerText("ok", "stored"), "application/json");
  }
};

RevenueServerStandIn::RevenueServerStandIn(std::string host) : state_(std::make_unique<State>(std::move(host))) {
  State& s = *state_;
  for (const char* path : {IronSourcePath, MoPubPath}) {
    // The captured State lives on the heap behind state_, so its address holds for as long as the
    // server runs.
    s.tls.server().Post(path, [&s](const httplib::Request& q, httplib::Response& r) { s.Upload(q, r); });
  }
  s.tls.Start();
}

RevenueServerStandIn::~RevenueServerStandIn() = default;

std::string RevenueServerStandIn::baseAddress() const { return "https://" + state_->host; }

int RevenueServerStandIn::port() const { return state_->tls.port(); }

RevenueServerTraffic RevenueServerStandIn::traffic() const {
  std::lock_guard lock(state_->mutex);
  return state_->traffic;
}

}  // namespace platform::standins
