#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/run_remote_configuration.h"
#include "app/world/ad_world.h"
#include "engine/core/core.h"
#include "framework/core/config_tools.h"
#include "framework/core/core.h"
#include "framework/firebase/firebase_remote_config_wrapper.h"
#include "framework/firebase/firebase_wrapper.h"
#include "framework/framework_types.h"
#include "framework/metadata/system_locale_provider.h"
#include "framework/utility/reflection_utility.h"
#include "framework/utility/thread_utility.h"
#include "game/game_app.h"
#include "game/level/game_play_manager.h"
#include "game/services/vexta_ads_facade.h"
#include "platform/android/device/simulated_device.h"
#include "platform/standins/ad_server_stand_in.h"
#include "platform/storage/key_value_store.h"
#include "platform/vendors/vendors.h"
#include "sdk/facade/vexta.h"

// The game's boot with the whole stack, as the executables boot it: the framework's type
// registry, the engine, the game's registrations (the cross-promotion service and the game's
// framework services), the first scene, the core and every configured service, the ads SDK,
// then frames until the level takes the player's touch. The world outside the phone (the
// phone itself, the publisher's ad server, the mediation network, the revenue server) is made
// before each round and is not timed.
namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kMostFrames = 600;

// A fresh install for every round: an empty data folder, the process's statics as a new
// process has them, a restarted phone and a new ad world.
class FreshInstall {
 public:
  FreshInstall() {
    engine::Debug::SetEcho(false);
    std::string pattern = (std::filesystem::temp_directory_path() / "shop-boot-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("no data folder in " + pattern);
    folder_ = pattern;
    watch_ = engine::Debug::logMessageReceived().Subscribe(
        [this](const std::string& message, const std::string&, engine::LogType type) {
          if (type == engine::LogType::Error || type == engine::LogType::Exception || type == engine::LogType::Assert) {
            if (firstError_.empty()) firstError_ = message;
          }
        });
  }
  ~FreshInstall() {
    End();
    std::filesystem::remove_all(folder_);
  }

  void Begin() {
    End();
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    engine::Application::SetPersistentDataPath(folder_);
    engine::Random::InitState(20260601);
    Core::Reset();
    Tessarin::Config::ConfigTools::ResetConfigCache();
    Tessarin::Utility::ThreadUtility::Reset();
    Tessarin::Utility::ThreadUtility::SetMainThreadId();
    Tessarin::Firebase::FirebaseWrapper::Reset();
    Tessarin::Firebase::FirebaseRemoteConfigWrapper::Reset();
    Tessarin::Metadata::SystemLocaleProvider::Reset();
    Vexta::VEXTA::Reset();
    platform::vendors::ResetVendors();
    device_.Reset();
    ServeRunRemoteConfiguration(device_);
    adWorld_.emplace();
  }

  // The timed boot; the number of frames it took.
  int Boot() {
    auto registry = std::make_shared<Tessarin::TypeRegistry>();
    Tessarin::RegisterFrameworkTypes(*registry);
    Tessarin::Utility::ReflectionUtility::UseRegistry(registry);
    engine_ = std::make_unique<engine::Engine>();
    device_.FollowFrames(*engine_);
    Halvork::IAdsFacade::Bind(std::make_shared<Halvork::VextaAdsFacade>());
    StartGame(*engine_, GamePlayManager::kGameScene);
    for (int frame = 1; frame <= kMostFrames; ++frame) {
      engine_->Step(kFrame);
      if (GamePlayManager::Instance && GamePlayManager::Instance->gameState == GameState::idle) return frame;
    }
    return 0;
  }

  // The first error or exception the game reported since the install was made.
  const std::string& firstError() const { return firstError_; }

  void End() {
    if (!engine_) return;
    Core::ShutDown(true);
    engine_.reset();
    Halvork::IAdsFacade::Bind(nullptr);
    Core::Reset();
    Vexta::VEXTA::Reset();
    adWorld_.reset();
    platform::KeyValueStore::CloseDefault();
    Tessarin::Utility::ReflectionUtility::UseRegistry(nullptr);
  }

 private:
  std::filesystem::path folder_;
  platform::android::SimulatedDevice device_;
  platform::standins::AdServerStandIn adServer_;
  std::optional<app::AdWorld> adWorld_;
  std::unique_ptr<engine::Engine> engine_;
  engine::Subscription watch_;
  std::string firstError_;
};

void BM_BootToTheFirstInteractiveLevelFrame(benchmark::State& state) {
  FreshInstall install;
  int frames = 0;
  std::size_t services = 0;
  for (auto _ : state) {
    state.PauseTiming();
    install.Begin();
    state.ResumeTiming();

    frames = install.Boot();

    state.PauseTiming();
    if (frames == 0) state.SkipWithError("the level did not take the player's touch within ten seconds of frames");
    if (!Core::IsInitialized()) state.SkipWithError(("the core did not start: " + Core::staticSetUpError()).c_str());
    if (!Vexta::VEXTA::Instance()) state.SkipWithError("the ads SDK did not start");
    if (!install.firstError().empty()) state.SkipWithError(("the boot reported: " + install.firstError()).c_str());
    services = Core::ServiceCount();
    state.ResumeTiming();
  }
  state.counters["frames"] = frames;
  state.counters["services"] = static_cast<double>(services);
}
BENCHMARK(BM_BootToTheFirstInteractiveLevelFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
