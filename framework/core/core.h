#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/event.h"
#include "framework/core/core_initializer.h"
#include "framework/utility/type_registry.h"

namespace Tessarin {
class CoreScene;
class IActivityService;
namespace Config {
class Config;
}
namespace Initialization {
class IRemoteConfigHandler;
}
namespace Engine {
class IFrameHostService;
}
namespace Input {
class IInputService;
}
namespace FilteredLoggerConfigurator {
class ILoggerConfiguratorService;
}
namespace States {
class IStateService;
}
namespace UI {
class IUIService;
}
namespace Audio {
class IAudioService;
}
namespace Advertisements {
class IAdvertsService;
}
namespace Data {
class IDataService;
}
namespace Plugins {
class IPluginsService;
}
namespace Assets {
class IAssetsService;
}
namespace Localization {
class ILocalizationService;
}
}  // namespace Tessarin

// The framework's static facade: its configuration, life-cycle flags and events, one property
// per keyed service slot, the start and stop of the services, and GetService for any service
// by its interface or its class.
//
// The first use of Core sets it up: it builds the service host over the type registry current
// at that moment (ReflectionUtility::registry()) and, when the configuration's
// "servicesFacade" node asks for it, starts the core. A set-up that fails (a configuration that
// cannot be read, a dependency cycle of the automatic start) is logged and kept in
// staticSetUpError(); the core then stays idle. Starting and stopping run on the main thread;
// flags, properties and GetService may be read from any thread.
class Core {
 public:
  static constexpr const char* Name = "Core";
  static constexpr const char* StopwatchKey = "core_init";

  static bool IsInitialized();
  static bool IsInitializing();
  static bool IsShuttingDown();
  static bool IsDeinitializing();

  static std::shared_ptr<Tessarin::Config::Config> Config();
  // The runtime scene "Core" of the current engine, made on first use.
  static Tessarin::CoreScene& Scene();

  // The keyed slots; empty while a slot holds no service.
  static std::shared_ptr<Tessarin::Data::IDataService> Data();
  static std::shared_ptr<Tessarin::Engine::IFrameHostService> FrameHost();
  static std::shared_ptr<Tessarin::IActivityService> Activity();
  static std::shared_ptr<Tessarin::States::IStateService> States();
  static std::shared_ptr<Tessarin::Input::IInputService> Input();
  static std::shared_ptr<Tessarin::Assets::IAssetsService> Assets();
  static std::shared_ptr<Tessarin::Advertisements::IAdvertsService> Adverts();
  static std::shared_ptr<Tessarin::Audio::IAudioService> Audio();
  static std::shared_ptr<Tessarin::Localization::ILocalizationService> Localization();
  static std::shared_ptr<Tessarin::Localization::ILocalizationService> Locale() { return Localization(); }
  static std::shared_ptr<Tessarin::Plugins::IPluginsService> Plugins();
  static std::shared_ptr<Tessarin::UI::IUIService> UI();
  static std::shared_ptr<Tessarin::FilteredLoggerConfigurator::ILoggerConfiguratorService> LoggerConfigurator();
  static std::shared_ptr<Tessarin::Initialization::IRemoteConfigHandler> RemoteConfigHandler();

  static engine::Event<>& WillInitialize();
  static engine::Event<>& InitializationSucceeded();
  static engine::Event<>& InitializationFailed();
  static engine::Event<>& WillDeinitialize();
  static engine::Event<>& Deinitialized();

  // Starts the core unless it is initialised or initialising (then nothing happens, and no
  // event). Raises WillInitialize, then InitializationSucceeded or InitializationFailed, and
  // calls `callback` with the outcome. A start that throws (a dependency cycle throws
  // CoreInitializationException) first raises InitializationFailed and calls back false, then
  // throws; the core can be started again.
  static void Initialize(std::function<void(bool)> callback = {});
  // Asks the state service (when there is one) to shut down, destroys the root objects of the
  // "Core" scene and stops the services, the last started first.
  static void Deinitialize(std::function<void()> callback = {});
  // Stops the services without touching the scene; `clearServiceInstances` also drops them.
  static void ShutDown(bool clearServiceInstances, std::function<void()> callback = {});

  // The first service, in start order, whose class is a T (an interface or a class); empty
  // before the services were discovered, or when none matches.
  template <class T>
  static std::shared_ptr<T> GetService();

  // To the UI slot's back handler when that slot is filled, else to the state slot.
  static void RequestBack();

  // Why the set-up failed; empty when it did not.
  static std::string staticSetUpError();
  // How many services the core discovered at its start (all of them run once IsInitialized()
  // holds); 0 before the start.
  static std::size_t ServiceCount();

  // Forgets everything, as a new process would (for tests): the next use sets Core up again,
  // over the registry current then. Services are not stopped.
  static void Reset();

 private:
  static std::shared_ptr<Tessarin::CoreInitializer> host();
  static void TryAutomaticStart();
  static void RecordSetUpFailure(const std::string& error);
  static Tessarin::CorePropertyValue Slot(int slot);
};

template <class T>
std::shared_ptr<T> Core::GetService() {
  const auto initializer = host();
  if (!initializer) return nullptr;
  const Tessarin::TypeRegistry& registry = initializer->registry();
  const Tessarin::TypeInfo* type = registry.Find<T>();
  if (!type) return nullptr;
  const auto [service, serviceType] = initializer->FindService(*type);
  return service ? registry.Cast<T>(service, *serviceType) : nullptr;
}
