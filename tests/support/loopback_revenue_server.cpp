/*
 * Plays a revenue server whose two upload paths share one handler, Serve. Serve takes the next
 * scripted answer or the default, records the request, wakes waiting tests and then responds,
 * stalls or breaks off. One mutex guards the script, the records and the stop flag, and one
 * condition variable signals both new requests and stopping.
 */
#include "tests/support/loopback_revenue_server.h"

namespace testing_support {

LoopbackRevenueServer::LoopbackRevenueServer(bool trusted) : server_({.tls = true, .trusted = trusted}) {
  for (const char* path : {IronSourcePath, MoPubPath}) {
    server_.Handle(path, [this](const httplib::Request& request, httplib::Response& response) { Serve(request, response); });
  }
}

LoopbackRevenueServer::~LoopbackRevenueServer() {
  {
    // The flag must be set before the server_ member is destroyed: its destructor joins the
    // serving thread, and a stalled answer waits on this object's own flag, so the join would
    // otherwise not end.
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
}

std::string LoopbackRevenueServer::baseAddress() const {
  std::string url = server_.url("/");
  // Drops the trailing slash, since the upload paths begin with one.
  url.pop_back();
  return url;
}

void LoopbackRevenueServer::Script(std::vector<Answer> answers) {
  std::lock_guard lock(mutex_);
  for (Answer& answer : answers) script_.push_back(std::move(answer));
}

void LoopbackRevenueServer::SetDefault(Answer answer) {
  std::lock_guard lock(mutex_);
  default_ = std::move(answer);
}

std::vector<LoopbackRevenueServer::Request> LoopbackRevenueServer::requests() const {
  std::lock_guard lock(mutex_);
  return requests_;
}

int LoopbackRevenueServer::requestCount() const {
  std::lock_guard lock(mutex_);
  return static_cast<int>(requests_.size());
}

bool LoopbackRevenueServer::WaitForRequests(int count, std::chrono::milliseconds limit) const {
  std::unique_lock lock(mutex_);
  // Requests that came before the call count too.
  return changed_.wait_for(lock, limit, [&] { return static_cast<int>(requests_.size()) >= count; });
}

void LoopbackRevenueServer::Serve(const httplib::Request& request, httplib::Response& response) {
  Answer answer;
  {
    // Taking the answer and recording the request under one lock keeps the records in the order of
    // the script.
    std::lock_guard lock(mutex_);
    if (script_.empty()) {
      answer = default_;
    } else {
      answer = std::move(script_.front());
      script_.pop_front();
    }
    // The false turns off parse exceptions, so a malformed body gives a discarded value.
    requests_.push_back({request.method, request.path, request.get_header_value("Content-Type"), request.body,
                         nlohmann::json::parse(request.body, nullptr, false),
                         answer.kind == Answer::Kind::Respond ? answer.status : 0});
  }
  // Waiters wake before the answer is sent, so the client may not have it yet.
  changed_.notify_all();

  switch (answer.kind) {
    case Answer::Kind::Respond:
      response.status = answer.status;
      if (!answer.body.empty()) response.set_content(answer.body, "application/json");
      break;
    case Answer::Kind::Stall:
      // Announces 64 bytes but supplies none; returning false at the stop abandons the body.
      response.set_content_provider(64, "application/json", [this](std::size_t, std::size_t, httplib::DataSink&) {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return stopping_; });
        return false;
      });
      break;
    case Answer::Kind::ResetMidAnswer:
      response.set_content_provider(64, "application/json", [](std::size_t offset, std::size_t, httplib::DataSink& sink) {
        // The first call, at offset 0, sends 10 of the 64 announced bytes; the second, at offset
        // 10, ends here.
        if (offset > 0) return false;  // the connection closes with the body unfinished
        sink.write(R"({"status":)", 10);
        return true;
      });
      break;
  }
}

}  // namespace testing_support
