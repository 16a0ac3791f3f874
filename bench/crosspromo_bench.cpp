#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "crosspromo/crosspromo_types.h"
#include "engine/core/core.h"
#include "framework/core/config_tools.h"
#include "framework/framework_types.h"
#include "framework/utility/cryptography_utility.h"
#include "framework/utility/reflection_utility.h"
#include "framework/utility/thread_utility.h"
#include "platform/android/device/simulated_device.h"
#include "tests/support/cross_promo_fixtures.h"

namespace {

using namespace crosspromo_fixtures;

constexpr int kOffersPerPlacement = 50;
const std::vector<std::string> kPlacements = {"default", "menu"};

// The cross-promotion service as the SDK and the game see it each frame: every unit has a
// controller and two placements of 50 offers each, on a simulated phone. `filesOnDevice`
// says whether the offers' files have arrived (every check then finds the current offer
// ready) or not (every check looks through the whole queue in vain).
class Scene {
 public:
  explicit Scene(bool filesOnDevice) {
    engine::Debug::SetEcho(false);
    const std::string json = std::string(R"({"CrossPromo": {"waterfallsSource": ")") +
                             FixtureWaterfallSource::FullName + R"(", "maximumConcurrentDownloads": 0}})";
    std::filesystem::create_directories(content_ / "Core");
    std::ofstream(content_ / "Core" / "config.json", std::ios::binary) << json;
    engine::Application::SetContentPath(content_);
    Tessarin::Config::ConfigTools::ResetConfigCache();
    Tessarin::Config::ConfigTools::OverrideConfigHash(Tessarin::Utility::CryptographyUtility::MD5(json));
    Tessarin::Utility::ThreadUtility::Reset();
    Tessarin::Utility::ThreadUtility::SetMainThreadId();
    auto registry = std::make_shared<Tessarin::TypeRegistry>();
    Tessarin::RegisterFrameworkTypes(*registry);
    RegisterCrossPromoContracts(*registry);
    RegisterFixtureTypes(*registry);
    previousRegistry_ = Tessarin::Utility::ReflectionUtility::UseRegistry(registry);

    service = std::make_shared<CrossPromoService>(FixtureControllers);
    service->Initialize();
    auto& source = dynamic_cast<FixtureWaterfallSource&>(*service->WaterfallsSource());
    for (AdUnit unit : kAllUnits) {
      std::vector<WaterfallEntry> entries;
      for (const std::string& placement : kPlacements) {
        for (int i = 0; i < kOffersPerPlacement; ++i) {
          const std::string id = "com.example.promoted" + std::to_string(i);
          entries.push_back(Offer(id, "https://cdn.example/" + id + ".mp4", "https://cdn.example/" + id + ".html",
                                  placement));
        }
      }
      source.Deliver(unit, entries);
      if (!filesOnDevice) continue;
      for (const std::string& placement : kPlacements) {
        AdQueue& queue = *ControllerOf(*service, unit).GetQueue(placement);
        for (std::size_t i = 0; i < queue.Count(); ++i) Arrive(queue, i);
      }
    }
  }
  ~Scene() {
    service->Deinitialize();
    service.reset();
    Tessarin::Utility::ReflectionUtility::UseRegistry(previousRegistry_);
    Tessarin::Config::ConfigTools::ResetConfigCache();
    Tessarin::Config::ConfigTools::ClearConfigHashOverride();
    std::filesystem::remove_all(content_);
  }

  // One frame's checks; the number of ads available.
  int CheckEveryUnitAndPlacement() {
    int available = 0;
    for (AdUnit unit : kAllUnits) {
      for (const std::string& placement : kPlacements) available += service->IsAdAvailable(unit, placement) ? 1 : 0;
    }
    return available;
  }
  static int ChecksPerFrame() { return static_cast<int>(std::size(kAllUnits) * kPlacements.size()); }

  engine::Engine engine;
  platform::android::SimulatedDevice device;
  std::shared_ptr<CrossPromoService> service;

 private:
  std::filesystem::path content_ = std::filesystem::temp_directory_path() / "crosspromo_bench";
  std::shared_ptr<Tessarin::TypeRegistry> previousRegistry_;
};

void RunFrames(benchmark::State& state, bool filesOnDevice) {
  Scene scene(filesOnDevice);
  const int expected = scene.CheckEveryUnitAndPlacement();  // the first frame asks the phone
  const std::size_t bridgeCallsBefore = scene.device.calls().size();
  for (auto _ : state) {
    const int available = scene.CheckEveryUnitAndPlacement();
    benchmark::DoNotOptimize(available);
    if (available != expected) state.SkipWithError("availability changed between frames");
  }
  const double frames = static_cast<double>(state.iterations());
  state.counters["available"] = expected;
  state.counters["bridge_calls_per_frame"] =
      static_cast<double>(scene.device.calls().size() - bridgeCallsBefore) / frames;
  state.counters["time_per_check"] = benchmark::Counter(frames * Scene::ChecksPerFrame(),
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The per-frame availability checks of the SDK and the game once the offers' files are on the
// device: 12 checks (6 units, 2 placements) over queues of 50 offers.
void BM_IsAdAvailableForEveryUnitAndPlacementPerFrame(benchmark::State& state) { RunFrames(state, true); }
BENCHMARK(BM_IsAdAvailableForEveryUnitAndPlacementPerFrame);

// The same before any file has arrived: each check looks at every offer of its queue.
void BM_IsAdAvailablePerFrameBeforeAnyFileArrived(benchmark::State& state) { RunFrames(state, false); }
BENCHMARK(BM_IsAdAvailablePerFrameBeforeAnyFileArrived);

}  // namespace

BENCHMARK_MAIN();
