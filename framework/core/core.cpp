/*
 * Gives static access to one process-wide CoreState and drives the life cycle of the services
 * through a CoreInitializer. The first call to host() creates the initializer, hands it a facade
 * through which it can fill the service slots, the configuration and the remote handler, and
 * schedules the automatic start. Accessors go through host() before they read the state, so even a
 * simple query can trigger the set-up. Initialize, Deinitialize and ShutDown call the initializer
 * and raise the matching events around it.
 */
#include "framework/core/core.h"

#include <array>
#include <atomic>
#include <mutex>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/lifetime.h"
#include "framework/core/config.h"
#include "framework/core/core_scene.h"
#include "framework/core/main_thread_continuation.h"
#include "framework/core/remote_config_handler.h"
#include "framework/core/service_slot_interfaces.h"
#include "framework/core/service_type_names.h"
#include "framework/core/services_facade_config_node.h"
#include "framework/logging/log.h"
#include "framework/utility/main_thread_queue_drain.h"
#include "framework/utility/performance.h"
#include "framework/utility/reflection_utility.h"

namespace {

using namespace Tessarin;

// Each value indexes both kSlotTypes and CoreState::slots, so a new slot needs its type name at
// the same position in kSlotTypes. kSlotCount must stay last because it is the array size. A
// missing name would still compile and leave a null pointer at the end.
enum SlotIndex {
  kData,
  kFrameHost,
  kActivity,
  kStates,
  kInput,
  kAssets,
  kAdverts,
  kAudio,
  kLocalization,
  kPlugins,
  kUI,
  kLoggerConfigurator,
  kSlotCount
};

constexpr std::array<const char*, kSlotCount> kSlotTypes = {
    ServiceTypeNames::DataService,         ServiceTypeNames::FrameHostService,
    ServiceTypeNames::ActivityService,     ServiceTypeNames::StateService,
    ServiceTypeNames::InputService,        ServiceTypeNames::AssetsService,
    ServiceTypeNames::AdvertsService,      ServiceTypeNames::AudioService,
    ServiceTypeNames::LocalizationService, ServiceTypeNames::PluginsService,
    ServiceTypeNames::UIService,           ServiceTypeNames::LoggerConfiguratorService,
};

// The mutex is not recursive, so code that holds it must not call host() or an accessor. The two
// flags are atomic and are read without it.
struct CoreState {
  std::mutex mutex;
  bool setUpStarted = false;                                                  // guarded by mutex
  std::string setUpError;                                                     // guarded by mutex
  std::shared_ptr<CoreInitializer> host;                                      // guarded by mutex
  std::shared_ptr<Config::Config> config;                                     // guarded by mutex
  std::shared_ptr<Initialization::IRemoteConfigHandler> remoteConfigHandler;  // guarded by mutex
  std::array<CorePropertyValue, kSlotCount> slots;                            // guarded by mutex
  std::atomic<bool> isShuttingDown{false};
  std::atomic<bool> isDeinitializing{false};
  engine::Event<> willInitialize;
  engine::Event<> initializationSucceeded;
  engine::Event<> initializationFailed;
  engine::Event<> willDeinitialize;
  engine::Event<> deinitialized;
};

// Held by pointer so that Reset can swap the whole state; the mutex and the atomics inside cannot
// be assigned.
std::unique_ptr<CoreState>& statePointer() {
  static std::unique_ptr<CoreState> state = std::make_unique<CoreState>();
  return state;
}

CoreState& state() { return *statePointer(); }

// Builds the callbacks through which the initializer writes into the state. They keep a plain
// reference to `s`, so they must not be called once Reset has replaced it.
std::shared_ptr<CoreFacade> MakeFacade(CoreState& s) {
  auto facade = std::make_shared<CoreFacade>();
  facade->fullName = Core::Name;
  for (int slot = 0; slot < kSlotCount; ++slot) {
    facade->serviceProperties.push_back(
        {kSlotTypes[slot],
         [&s, slot](CorePropertyValue value) {
           // `slot` is captured by value, since the loop variable is gone when the callback runs.
           std::lock_guard lock(s.mutex);
           s.slots[slot] = std::move(value);
         },
         [&s, slot] {
           std::lock_guard lock(s.mutex);
           return s.slots[slot];
         }});
  }
  facade->setConfig = [&s](std::shared_ptr<Config::Config> config) {
    std::lock_guard lock(s.mutex);
    s.config = std::move(config);
  };
  facade->setRemoteConfigHandler = [&s](std::shared_ptr<Initialization::IRemoteConfigHandler> handler) {
    std::lock_guard lock(s.mutex);
    s.remoteConfigHandler = std::move(handler);
  };
  return facade;
}

// The cast is not checked at run time: T must be the interface for which the slot was filled. An
// empty pointer stays empty, so the service getters can return null.
template <class T>
std::shared_ptr<T> As(const CorePropertyValue& value) {
  return std::static_pointer_cast<T>(value.value);
}

// Calls `next` once, whichever thread asks and however often.
std::function<void()> Once(std::function<void()> next) {
  // The flag is shared because copying a std::function copies its captures; with a flag of its
  // own, each copy could call `next` once.
  auto called = std::make_shared<std::atomic<bool>>(false);
  return [called, next = std::move(next)] {
    if (!called->exchange(true)) next();
  };
}

}  // namespace

// Creates the initializer on the first call and returns it on later ones. `setUpStarted` changes
// under the lock, so of several threads arriving together just one does the set-up.
std::shared_ptr<CoreInitializer> Core::host() {
  CoreState& s = state();
  bool setUpNow = false;
  std::shared_ptr<CoreInitializer> initializer;
  {
    std::lock_guard lock(s.mutex);
    if (!s.setUpStarted) {
      s.setUpStarted = true;
      setUpNow = true;
      Utility::Performance::StartExecution(StopwatchKey);
      // The lock is held here, so the CoreInitializer constructor must not call the facade
      // callbacks, which lock the same mutex.
      s.host = std::make_shared<CoreInitializer>(MakeFacade(s), Utility::ReflectionUtility::registry());
    }
    initializer = s.host;
  }
  // Done outside the lock because TryAutomaticStart calls host() again, which would deadlock if
  // the continuation ran at once.
  if (setUpNow) ContinueOnMainThread(&Core::TryAutomaticStart);
  return initializer;
}

// Runs as a continuation with no caller to handle an exception, so each failure is caught and
// recorded, to be read through staticSetUpError().
void Core::TryAutomaticStart() {
  try {
    const auto initializer = host();
    if (::engine::Engine::TryCurrent()) Utility::MainThreadQueueDrain::Current();
    if (initializer->servicesFacadeConfigNode()->initializeCoreAutomatically) Initialize();
  } catch (const std::exception& error) {
    RecordSetUpFailure(error.what());
  } catch (...) {
    RecordSetUpFailure("unknown error");
  }
}

void Core::RecordSetUpFailure(const std::string& error) {
  {
    // The lock ends before the log call below, so logging code that asks Core for something does
    // not block on the mutex.
    std::lock_guard lock(state().mutex);
    state().setUpError = error;
  }
  Log::ErrorFormat("Core could not be set up; it stays idle. {0}", error);
  // The failure may come before or after the start's own end of its stopwatch.
  if (Utility::Performance::TryGetExecutionTimeSeconds(StopwatchKey)) Utility::Performance::EndExecution(StopwatchKey);
}

std::size_t Core::ServiceCount() { return host()->serviceCount(); }

// Empty as long as no failure was recorded, which includes the time before the scheduled start has
// run.
std::string Core::staticSetUpError() {
  host();
  std::lock_guard lock(state().mutex);
  return state().setUpError;
}

// Drops the initializer, the slots and the event subscriptions; the next host() call sets
// everything up again. Event references obtained earlier become invalid.
void Core::Reset() { statePointer() = std::make_unique<CoreState>(); }

// ---- flags, properties, events --------------------------------------------------------------

bool Core::IsInitialized() { return host()->IsInitialized(); }
bool Core::IsInitializing() { return host()->IsInitializing(); }
bool Core::IsShuttingDown() {
  host();
  return state().isShuttingDown;
}
bool Core::IsDeinitializing() {
  host();
  return state().isDeinitializing;
}

std::shared_ptr<Tessarin::Config::Config> Core::Config() {
  host();
  std::lock_guard lock(state().mutex);
  return state().config;
}

Tessarin::CoreScene& Core::Scene() {
  host();
  return ::engine::Engine::Current().GetSystem<CoreScene>();
}

// Copies the entry under the lock, so the caller's shared pointer stays valid even if the slot is
// refilled later.
CorePropertyValue Core::Slot(int slot) {
  host();
  std::lock_guard lock(state().mutex);
  return state().slots[slot];
}

std::shared_ptr<Data::IDataService> Core::Data() { return As<Data::IDataService>(Slot(kData)); }
std::shared_ptr<Engine::IFrameHostService> Core::FrameHost() { return As<Engine::IFrameHostService>(Slot(kFrameHost)); }
std::shared_ptr<IActivityService> Core::Activity() { return As<IActivityService>(Slot(kActivity)); }
std::shared_ptr<States::IStateService> Core::States() { return As<States::IStateService>(Slot(kStates)); }
std::shared_ptr<Input::IInputService> Core::Input() { return As<Input::IInputService>(Slot(kInput)); }
std::shared_ptr<Assets::IAssetsService> Core::Assets() { return As<Assets::IAssetsService>(Slot(kAssets)); }
std::shared_ptr<Advertisements::IAdvertsService> Core::Adverts() {
  return As<Advertisements::IAdvertsService>(Slot(kAdverts));
}
std::shared_ptr<Audio::IAudioService> Core::Audio() { return As<Audio::IAudioService>(Slot(kAudio)); }
std::shared_ptr<Localization::ILocalizationService> Core::Localization() {
  return As<Localization::ILocalizationService>(Slot(kLocalization));
}
std::shared_ptr<Plugins::IPluginsService> Core::Plugins() { return As<Plugins::IPluginsService>(Slot(kPlugins)); }
std::shared_ptr<UI::IUIService> Core::UI() { return As<UI::IUIService>(Slot(kUI)); }
std::shared_ptr<FilteredLoggerConfigurator::ILoggerConfiguratorService> Core::LoggerConfigurator() {
  return As<FilteredLoggerConfigurator::ILoggerConfiguratorService>(Slot(kLoggerConfigurator));
}

std::shared_ptr<Initialization::IRemoteConfigHandler> Core::RemoteConfigHandler() {
  host();
  std::lock_guard lock(state().mutex);
  return state().remoteConfigHandler;
}

// The reference is handed out without the lock and stays valid until Reset; the same holds for the
// other events.
engine::Event<>& Core::WillInitialize() {
  host();
  return state().willInitialize;
}
engine::Event<>& Core::InitializationSucceeded() {
  host();
  return state().initializationSucceeded;
}
engine::Event<>& Core::InitializationFailed() {
  host();
  return state().initializationFailed;
}
engine::Event<>& Core::WillDeinitialize() {
  host();
  return state().willDeinitialize;
}
engine::Event<>& Core::Deinitialized() {
  host();
  return state().deinitialized;
}

// ---- life cycle -----------------------------------------------------------------------------

void Core::Initialize(std::function<void(bool)> callback) {
  const auto initializer = host();
  // A repeated call returns without raising events and without calling `callback`, so a caller
  // must not wait for it in that case.
  if (initializer->IsInitialized() || initializer->IsInitializing()) return;
  state().willInitialize.Invoke();
  try {
    // The configuration comes before the services start. If it cannot be loaded, none are started,
    // and the failure is reported through the event and the callback, not by an exception.
    initializer->LoadConfig();
  } catch (const std::exception& error) {
    Log::ErrorFormat("Core cannot start: its configuration cannot be loaded. {0}", error.what());
    Utility::Performance::EndExecution(StopwatchKey);
    state().initializationFailed.Invoke();
    if (callback) callback(false);
    return;
  }
  initializer->Initialize([callback = std::move(callback)](bool succeeded) {
    Utility::Performance::EndExecution(StopwatchKey);
    if (succeeded) {
      // StartUp is called before InitializationSucceeded is raised and before the callback, so
      // both come after the request to start the states.
      if (auto states = Core::States()) states->StartUp();
    }
    (succeeded ? state().initializationSucceeded : state().initializationFailed).Invoke();
    if (callback) callback(succeeded);
  });
}

// Takes down in order: the state service, the root objects of the scene, then the services.
// WillDeinitialize is raised before the flag is set, so its handlers still see IsDeinitializing()
// as false.
void Core::Deinitialize(std::function<void()> callback) {
  const auto initializer = host();
  state().willDeinitialize.Invoke();
  state().isDeinitializing = true;
  auto takeDown = [initializer, callback = std::move(callback)] {
    // The lookups that may return null are used here, so that the services are still taken down
    // without an engine or a core scene.
    if (auto* engine = ::engine::Engine::TryCurrent()) {
      if (auto* scene = engine->FindSystem<CoreScene>()) {
        for (::engine::GameObject* root : scene->GetRootGameObjects()) ::engine::Destroy(root);
      }
    }
    initializer->Deinitialize(false, [callback] {
      state().isDeinitializing = false;
      state().deinitialized.Invoke();
      if (callback) callback();
    });
  };
  if (auto states = States()) {
    // Once keeps a repeated callback from the state service from running the take-down, and so
    // Deinitialized, twice. The take-down destroys game objects, so it is moved to the main thread
    // first.
    states->ShutDown(Once([takeDown] { ContinueOnMainThread(takeDown); }));
  } else {
    takeDown();
  }
}

// The direct way down: unlike Deinitialize, it neither asks the state service to shut down nor
// destroys the scene's root objects. IsShuttingDown() is already true when WillDeinitialize is
// raised.
void Core::ShutDown(bool clearServiceInstances, std::function<void()> callback) {
  const auto initializer = host();
  state().isShuttingDown = true;
  state().willDeinitialize.Invoke();
  state().isDeinitializing = true;
  initializer->Deinitialize(clearServiceInstances, [callback = std::move(callback)] {
    // Both flags are cleared before the event, so handlers of Deinitialized and the callback see
    // the shutdown as finished.
    state().isShuttingDown = false;
    state().isDeinitializing = false;
    state().deinitialized.Invoke();
    if (callback) callback();
  });
}

// The state service is asked only when there is no UI service; with neither present the request
// does nothing.
void Core::RequestBack() {
  if (auto ui = UI()) {
    ui->HandleBackRequest();
  } else if (auto states = States()) {
    states->RequestBack();
  }
}
