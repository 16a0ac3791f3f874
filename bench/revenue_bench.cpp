#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/core.h"
#include "framework/core/config_tools.h"
#include "framework/core/core.h"
#include "framework/utility/main_thread_queue_drain.h"
#include "framework/utility/thread_utility.h"
#include "platform/android/device/simulated_device.h"
#include "platform/storage/key_value_store.h"
#include "sdk/revenue/ad_impression_tracker.h"
#include "tests/support/loopback_revenue_server.h"
#include "tests/support/temp_dir.h"

namespace {

constexpr int kImpressions = 10000;
constexpr int kChunk = 1000;

using Clock = std::chrono::steady_clock;

double MicrosecondsPer(Clock::duration elapsed, int count) {
  return std::chrono::duration<double, std::micro>(elapsed).count() / count;
}

// The ad-revenue upload under load, on the shipped framework configuration and a simulated
// phone: 10,000 impressions recorded by the tracker (each one stored before the call returns)
// while the upload sequence waits for the frames, then uploaded one request at a time to a
// loopback revenue server over TLS. Counters: the time per impression recorded over the first
// and the last thousand (flat: an impression writes its own entry, whatever the list holds),
// the stored bytes per impression, the stored list at its peak, and the time per upload.
void BM_RecordAndUpload10000Impressions(benchmark::State& state) {
  engine::Debug::SetEcho(false);
  for (auto _ : state) {
    testing_support::TempDir data;
    engine::Application::SetPersistentDataPath(data.path());
    auto engine = std::make_unique<engine::Engine>();
    engine::FrameDriver driver(*engine);
    platform::android::SimulatedDevice device;
    device.FollowFrames(*engine);
    Tessarin::Config::ConfigTools::ResetConfigCache();
    Tessarin::Utility::ThreadUtility::Reset();
    Tessarin::Utility::ThreadUtility::SetMainThreadId();
    engine->GetSystem<Tessarin::Utility::MainThreadQueueDrain>();
    Core::Reset();
    if (!Core::IsInitialized()) state.SkipWithError(("the core did not start: " + Core::staticSetUpError()).c_str());

    testing_support::LoopbackRevenueServer server;
    Vexta::AdImpressionTracker::server = {.baseAddress = server.baseAddress()};
    auto* tracker = engine::GameObject::Create(Vexta::AdImpressionTracker::ObjectName)
                        ->AddComponent<Vexta::AdImpressionTracker>();
    tracker->Initialize();

    const nlohmann::json impression = {{"auctionId", "a"},      {"adUnit", "rewarded_video"}, {"adNetwork", "network"},
                                  {"instanceName", "Bidding"}, {"placement", "double_money"}, {"country", "US"},
                                  {"precision", "BID"},     {"revenue", 0.0001}};
    const auto recordingStarted = Clock::now();
    Clock::duration firstChunk{}, lastChunk{};
    for (int chunk = 0; chunk < kImpressions / kChunk; ++chunk) {
      const auto started = Clock::now();
      for (int i = 0; i < kChunk; ++i) tracker->TrackImpression(impression, "IronSource", 0.0001);
      const auto elapsed = Clock::now() - started;
      if (chunk == 0) firstChunk = elapsed;
      lastChunk = elapsed;
    }
    const auto recorded = Clock::now() - recordingStarted;
    const std::size_t peakBytes = tracker->impressionList().storedBytes();
    const std::size_t peakEntries = tracker->impressionList().size();

    const auto uploadStarted = Clock::now();
    while (!tracker->impressionList().empty()) driver.Step();
    const auto uploaded = Clock::now() - uploadStarted;
    if (server.requestCount() != kImpressions) state.SkipWithError("not every impression reached the server once");

    state.counters["record_us_first_1k"] = MicrosecondsPer(firstChunk, kChunk);
    state.counters["record_us_last_1k"] = MicrosecondsPer(lastChunk, kChunk);
    state.counters["record_us"] = MicrosecondsPer(recorded, kImpressions);
    state.counters["upload_us"] = MicrosecondsPer(uploaded, kImpressions);
    state.counters["stored_bytes_per_impression"] = static_cast<double>(peakBytes) / static_cast<double>(peakEntries);
    state.counters["stored_kb_at_peak"] = static_cast<double>(peakBytes) / 1024.0;

    engine::DestroyImmediate(tracker->gameObject());
    Vexta::AdImpressionTracker::server = {};
    Core::ShutDown(true);
    engine.reset();
    Core::Reset();
    platform::KeyValueStore::CloseDefault();
  }
}
BENCHMARK(BM_RecordAndUpload10000Impressions)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
BENCHMARK_MAIN();
