#include "platform/stand_ins/revenue_server_stand_in.h"

#include <httplib.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "platform/stand_ins/loopback_certificate.h"

namespace platform {

namespace {

constexpr const char* kRequiredFields[] = {"ad_mediation",    "app_id",           "appsflyer_id", "server_version",
                                           "event_timestamp", "request_timestamp"};

std::string AnswerText(const char* status, const std::string& message) {
  return nlohmann::json{{"status", status}, {"message", message}}.dump();
}

}  // namespace

RevenueServerStandIn::RevenueServerStandIn(const std::filesystem::path& folder)
    : certificatePath_(folder / "revenue_server_certificate.pem") {
  std::filesystem::create_directories(folder);
  const std::filesystem::path keyPath = folder / "revenue_server_key.pem";
  WriteLoopbackCertificate(certificatePath_, keyPath);
  server_ = std::make_unique<httplib::SSLServer>(certificatePath_.c_str(), keyPath.c_str());
  if (!server_->is_valid()) throw std::runtime_error("the revenue server stand-in cannot start");
  server_->set_keep_alive_timeout(1);
  for (const char* path : {IronSourcePath, MoPubPath}) {
    server_->Post(path, [this](const httplib::Request& request, httplib::Response& response) {
      const auto [status, answer] = Take(request.body);
      response.status = status;
      response.set_content(answer, "application/json");
    });
  }
  port_ = server_->bind_to_any_port("127.0.0.1");
  if (port_ <= 0) throw std::runtime_error("the revenue server stand-in cannot bind a port");
  thread_ = std::thread([this] { server_->listen_after_bind(); });
  // stop() only works once the server runs.
  while (!server_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

RevenueServerStandIn::~RevenueServerStandIn() {
  server_->stop();
  thread_.join();
}

std::string RevenueServerStandIn::baseAddress() const { return "https://127.0.0.1:" + std::to_string(port_); }

RevenueServerStandIn::Totals RevenueServerStandIn::totals() const {
  std::lock_guard lock(mutex_);
  return totals_;
}

std::pair<int, std::string> RevenueServerStandIn::Take(const std::string& body) {
  const nlohmann::json impression = nlohmann::json::parse(body, nullptr, false);
  std::string fault;
  if (!impression.is_object()) {
    fault = "the body is not a JSON object";
  } else {
    for (const char* field : kRequiredFields) {
      const auto found = impression.find(field);
      if (found == impression.end() || !found->is_string()) fault = std::string("\"") + field + "\" is missing";
    }
  }
  std::lock_guard lock(mutex_);
  if (!fault.empty()) {
    ++totals_.refused;
    return {400, AnswerText("error", fault)};
  }
  ++totals_.impressions;
  if (const auto revenue = impression.find("revenue"); revenue != impression.end() && revenue->is_number()) {
    totals_.revenue += revenue->get<double>();
  }
  return {200, AnswerText("ok", "stored")};
}

}  // namespace platform
