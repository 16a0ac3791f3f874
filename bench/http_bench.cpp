/*
 * Compares 200 small GETs sent one after another with 200 sent at once, over one client and a
 * local server. Each batch blocks on a countdown that the response callbacks bring to zero.
 */
#include <benchmark/benchmark.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>

#include "platform/net/http_client.h"
#include "tests/support/loopback_server.h"

namespace {

constexpr int kRequests = 200;

// Counts outcomes from the client's worker thread down to zero.
class Countdown {
 public:
  explicit Countdown(int count) : left_(count) {}
  void Arrive() {
    std::lock_guard lock(mutex_);
    // Notifies under the lock: the countdown lives on the waiter's stack and must not go away
    // before this call is done with it.
    if (--left_ == 0) done_.notify_all();
  }
  void Wait() {
    std::unique_lock lock(mutex_);
    done_.wait(lock, [this] { return left_ == 0; });
  }

 private:
  std::mutex mutex_;
  std::condition_variable done_;
  int left_;
};

// A small GET against a loopback server; enough server threads that no connection waits.
class SmallGets {
 public:
  SmallGets() : server_({.threads = kRequests + 16}) {
    server_.Respond("/small", 200, std::string(256, 'x'), "application/json");
  }

  void Run(int parallel, benchmark::State& state) {
    Countdown done(parallel);
    for (int i = 0; i < parallel; ++i) {
      // The callback captures the local countdown by reference, so Run may not return before the
      // wait below ends.
      client_.Start({.url = server_.url("/small")}, [&](platform::HttpResponse response) {
        if (!response.succeeded()) failures_.fetch_add(1);
        done.Arrive();
      });
    }
    done.Wait();
    if (failures_.load() > 0) state.SkipWithError("a request failed");
  }

 private:
  // Declared before the client, so the server is destroyed after it.
  testing_support::LoopbackServer server_;
  platform::HttpClient client_;
  std::atomic<int> failures_{0};
};

void Report(benchmark::State& state) {
  state.counters["requests/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * kRequests, benchmark::Counter::kIsRate);
}

void BM_SequentialSmallGets(benchmark::State& state) {
  SmallGets gets;
  for (auto _ : state) {
    for (int i = 0; i < kRequests; ++i) gets.Run(1, state);
  }
  Report(state);
}
// Real time is used because the calling thread mostly sleeps, which CPU time would miss.
BENCHMARK(BM_SequentialSmallGets)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ParallelSmallGets(benchmark::State& state) {
  SmallGets gets;
  for (auto _ : state) gets.Run(kRequests, state);
  Report(state);
}
BENCHMARK(BM_ParallelSmallGets)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
