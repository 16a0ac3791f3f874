#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "engine/core/core.h"
#include "framework/core/config_tools.h"
#include "framework/core/core.h"
#include "framework/utility/thread_utility.h"

namespace {

// A cold start of Core with every service the shipped configuration (content/Core/config.json)
// starts, on the framework's registry: loading the configuration, discovery, ordering,
// creation and the start of each service. Each round is a fresh engine and a fresh process state.
void BM_CoreStartOfTheShippedConfiguration(benchmark::State& state) {
  engine::Debug::SetEcho(false);
  const auto data = std::filesystem::temp_directory_path() / "core_start_bench";
  std::filesystem::create_directories(data);
  std::size_t services = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto engine = std::make_unique<engine::Engine>();
    engine::Application::SetPersistentDataPath(data);
    Tessarin::Config::ConfigTools::ResetConfigCache();
    Tessarin::Utility::ThreadUtility::Reset();
    Tessarin::Utility::ThreadUtility::SetMainThreadId();
    Core::Reset();
    state.ResumeTiming();

    if (!Core::IsInitialized()) state.SkipWithError(("the core did not start: " + Core::staticSetUpError()).c_str());

    state.PauseTiming();
    services = 0;
    for (const auto& present : {Core::LoggerConfigurator() != nullptr, Core::FrameHost() != nullptr,
                                Core::Activity() != nullptr, Core::Input() != nullptr}) {
      services += present ? 1 : 0;
    }
    Core::ShutDown(true);
    engine.reset();
    Core::Reset();
    state.ResumeTiming();
  }
  state.counters["services"] = static_cast<double>(services);
  std::filesystem::remove_all(data);
}
BENCHMARK(BM_CoreStartOfTheShippedConfiguration)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
