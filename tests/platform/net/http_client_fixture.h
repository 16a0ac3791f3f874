#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/net/http_client.h"
#include "tests/support/loopback_server.h"

namespace net_testing {

using namespace std::chrono_literals;
using platform::HttpClient;
using platform::HttpMethod;
using platform::HttpOutcome;
using platform::HttpRequest;
using platform::HttpResponse;

// Outcomes by request name, as they arrive on a client's worker thread. Callbacks share the
// record, so it outlives a test that stops waiting.
class Completions {
 public:
  platform::HttpCompletion For(std::string name) {
    return [state = state_, name = std::move(name)](HttpResponse response) {
      {
        std::lock_guard lock(state->mutex);
        state->outcomes.emplace_back(name, std::move(response));
      }
      state->arrived.notify_all();
    };
  }

  // Waits until `count` outcomes arrived in all; the bound only turns a hang into a failure.
  bool WaitFor(std::size_t count) const {
    std::unique_lock lock(state_->mutex);
    return state_->arrived.wait_for(lock, 60s, [&] { return state_->outcomes.size() >= count; });
  }

  std::vector<std::pair<std::string, HttpResponse>> all() const {
    std::lock_guard lock(state_->mutex);
    return state_->outcomes;
  }
  std::size_t size() const { return all().size(); }

  // The first outcome of that name; an empty Cancelled response when none arrived.
  HttpResponse Of(const std::string& name) const {
    for (auto& [key, response] : all()) {
      if (key == name) return response;
    }
    ADD_FAILURE() << "no outcome for " << name;
    return {};
  }

 private:
  struct State {
    std::mutex mutex;
    std::condition_variable arrived;
    std::vector<std::pair<std::string, HttpResponse>> outcomes;
  };
  std::shared_ptr<State> state_ = std::make_shared<State>();
};

// Progress calls as they arrive, with the thread each came on.
class ProgressLog {
 public:
  struct Call {
    std::uint64_t received;
    std::optional<std::uint64_t> total;
    std::thread::id thread;
  };

  platform::HttpProgress Recorder() {
    return [state = state_](std::uint64_t received, std::optional<std::uint64_t> total) {
      std::lock_guard lock(state->mutex);
      state->calls.push_back({received, total, std::this_thread::get_id()});
    };
  }
  std::vector<Call> calls() const {
    std::lock_guard lock(state_->mutex);
    return state_->calls;
  }

 private:
  struct State {
    std::mutex mutex;
    std::vector<Call> calls;
  };
  std::shared_ptr<State> state_ = std::make_shared<State>();
};

class HttpClientTest : public ::testing::Test {
 protected:
  // Starts the request and waits for its outcome.
  HttpResponse Fetch(HttpRequest request, platform::HttpProgress progress = {}) {
    return FetchWith(client, std::move(request), std::move(progress));
  }
  static HttpResponse FetchWith(HttpClient& client, HttpRequest request, platform::HttpProgress progress = {}) {
    Completions completions;
    client.Start(std::move(request), completions.For("fetch"), std::move(progress));
    EXPECT_TRUE(completions.WaitFor(1));
    return completions.Of("fetch");
  }

  testing_support::LoopbackServer server;
  HttpClient client;  // declared after the server, so it goes first
};

}  // namespace net_testing
