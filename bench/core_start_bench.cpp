#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "engine/core/core.h"
#include "crosspromo/crosspromo_types.h"
#include "framework/core/config_tools.h"
#include "framework/core/core.h"
#include "framework/firebase/firebase_remote_config_wrapper.h"
#include "framework/firebase/firebase_wrapper.h"
#include "framework/framework_types.h"
#include "framework/utility/reflection_utility.h"
#include "framework/utility/thread_utility.h"
#include "game/services/game_service_types.h"
#include "platform/android/device/simulated_device.h"

namespace {

// A cold start of Core with every service the shipped configuration (content/Core/config.json)
// starts, over the whole stack's types (the framework's, the cross-promotion service and the
// game's framework services, as the executables register them) on a simulated phone: loading
// the configuration, discovery, ordering, creation and the start of each service. Each round
// is a fresh engine, a fresh process state and a restarted phone.
void BM_CoreStartOfTheShippedConfiguration(benchmark::State& state) {
  engine::Debug::SetEcho(false);
  const auto data = std::filesystem::temp_directory_path() / "core_start_bench";
  std::filesystem::create_directories(data);
  engine::Application::SetPersistentDataPath(data);
  auto registry = std::make_shared<Tessarin::TypeRegistry>();
  Tessarin::RegisterFrameworkTypes(*registry);
  Tessarin::CrossPromo::RegisterCrossPromoTypes(*registry);
  Halvork::RegisterGameServiceTypes(*registry);
  Tessarin::Utility::ReflectionUtility::UseRegistry(registry);
  platform::android::SimulatedDevice device;
  device.SetTimeMode(platform::android::SimulatedDevice::TimeMode::Manual);
  std::size_t services = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto engine = std::make_unique<engine::Engine>();
    engine::Application::SetPersistentDataPath(data);
    Tessarin::Config::ConfigTools::ResetConfigCache();
    Tessarin::Utility::ThreadUtility::Reset();
    Tessarin::Utility::ThreadUtility::SetMainThreadId();
    Core::Reset();
    Tessarin::Firebase::FirebaseWrapper::Reset();
    Tessarin::Firebase::FirebaseRemoteConfigWrapper::Reset();
    device.Reset();
    state.ResumeTiming();

    if (!Core::IsInitialized()) state.SkipWithError(("the core did not start: " + Core::staticSetUpError()).c_str());

    state.PauseTiming();
    services = Core::ServiceCount();
    Core::ShutDown(true);
    engine.reset();
    Core::Reset();
    state.ResumeTiming();
  }
  state.counters["services"] = static_cast<double>(services);
  Tessarin::Utility::ReflectionUtility::UseRegistry(nullptr);
  std::filesystem::remove_all(data);
}
BENCHMARK(BM_CoreStartOfTheShippedConfiguration)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
