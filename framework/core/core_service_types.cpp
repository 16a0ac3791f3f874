/*
 * Fills a TypeRegistry with the service contract, the keyed service slots and the framework's own
 * service classes. The contract types go in first, because the slots and classes name them as
 * bases. A slot ties an interface to a configuration key and a default class name;
 * TypeConfigurableCoreServiceInitializer takes the class from one of the two, so the strings here
 * have to match the registered full names. Dependency lists name slot interfaces rather than
 * classes, so a start order holds whichever class fills the slot.
 */
#include "framework/core/core_service_types.h"

#include "framework/core/activity_service.h"
#include "framework/core/async_core_service.h"
#include "framework/core/core_service.h"
#include "framework/core/frame_host_service.h"
#include "framework/core/input_service.h"
#include "framework/core/plugins_remote_config_handler.h"
#include "framework/core/service_slot_interfaces.h"
#include "framework/core/service_type_names.h"
#include "framework/logging/logger_configurator_service.h"
#include "framework/utility/type_registry.h"

namespace Tessarin {

// Runs from the root down, so a base is in the registry before a type that lists it.
// IAsyncCoreService lists both ICoreService and ICoreServiceBase, while the other types with bases
// list a single one.
void RegisterServiceContractTypes(TypeRegistry& registry) {
  registry.Register<ICoreServiceBase>("Tessarin.ICoreServiceBase").Interface();
  registry.Register<ICoreService>("Tessarin.ICoreService").Bases<ICoreServiceBase>().Interface();
  registry.Register<IAsyncCoreService>("Tessarin.IAsyncCoreService").Bases<ICoreService, ICoreServiceBase>().Interface();
  registry.Register<ICoreModule>("Tessarin.ICoreModule").Bases<ICoreService>().Interface().Obsolete();
  registry.Register<CoreService>("Tessarin.CoreService").Bases<ICoreService>().Abstract();
  registry.Register<CoreModule>("Tessarin.CoreModule").Bases<CoreService>().Abstract().Obsolete();
  registry.Register<AsyncCoreService>("Tessarin.AsyncCoreService").Bases<IAsyncCoreService>().Abstract();
  registry.Register<AsyncCoreModule>("Tessarin.AsyncCoreModule").Bases<AsyncCoreService>().Abstract().Obsolete();

  using namespace Initialization;
  registry.Register<IRemoteConfigHandler>("Tessarin.Initialization.IRemoteConfigHandler").Interface();
  registry.Register<PluginsRemoteConfigHandler>("Tessarin.Initialization.PluginsRemoteConfigHandler")
      .Bases<IRemoteConfigHandler>();
}

namespace {

// Slots differ in interface, name, key and default type; the base, the interface mark and the
// initialization setting are shared, so a change here reaches every slot. The default is a string,
// so a slot can be registered before the class it names.
template <class I>
void RegisterSlot(TypeRegistry& registry, const char* fullName, const char* typeKey, const char* defaultType) {
  // The registration's type depends on I, hence the template keyword before Bases.
  registry.Register<I>(fullName)
      .template Bases<ICoreService>()
      .Interface()
      .ServiceTypeKey(typeKey, defaultType)
      .ServiceInitializationConfiguration(true);
}

}  // namespace

void RegisterCoreServiceTypes(TypeRegistry& registry) {
  namespace Names = ServiceTypeNames;
  using FilteredLoggerConfigurator::ILoggerConfiguratorService;
  using FilteredLoggerConfigurator::LoggerConfiguratorService;

  // The slots in the order the host discovers them.
  RegisterSlot<IActivityService>(registry, Names::ActivityService, Names::ActivityServiceKey, "Tessarin.ActivityService");
  RegisterSlot<Engine::IFrameHostService>(registry, Names::FrameHostService, Names::FrameHostServiceKey,
                                          "Tessarin.Engine.FrameHostService");
  // Registered without a key or default, so this former name is not a second slot; it only derives
  // from the frame host slot's interface.
  registry.Register<Engine::IFrameHostModule>("Tessarin.Engine.IFrameHostModule")
      .Bases<Engine::IFrameHostService>()
      .Interface()
      .Obsolete();
  // With no class configured at InputServiceKey, the slot falls back to
  // "Tessarin.Input.InputService", the full name registered at the end of this function. Renaming
  // one without the other leaves the default pointing at no class.
  RegisterSlot<Input::IInputService>(registry, Names::InputService, Names::InputServiceKey, "Tessarin.Input.InputService");
  RegisterSlot<ILoggerConfiguratorService>(registry, Names::LoggerConfiguratorService,
                                           Names::LoggerConfiguratorServiceKey,
                                           "Tessarin.FilteredLoggerConfigurator.LoggerConfiguratorService");
  RegisterSlot<States::IStateService>(registry, Names::StateService, Names::StateServiceKey, "Tessarin.States.StateService");
  RegisterSlot<UI::IUIService>(registry, Names::UIService, Names::UIServiceKey, "Tessarin.UI.UIService");
  RegisterSlot<Audio::IAudioService>(registry, Names::AudioService, Names::AudioServiceKey, "Tessarin.Audio.AudioService");
  RegisterSlot<Advertisements::IAdvertsService>(registry, Names::AdvertsService, Names::AdvertsServiceKey,
                                                "Tessarin.Advertisements.AdvertsService");
  RegisterSlot<Data::IDataService>(registry, Names::DataService, Names::DataServiceKey, "Tessarin.Data.DataService");
  RegisterSlot<Plugins::IPluginsService>(registry, Names::PluginsService, Names::PluginsServiceKey,
                                         "Tessarin.TestPlugins.TestPluginsService");
  RegisterSlot<IDateTimeProviderService>(registry, Names::DateTimeProviderService, Names::DateTimeProviderServiceKey, "");

  // Declares no dependencies, while the other three services below start after it; making it wait
  // for one of them would close a cycle. The slot interface has to be among the bases, because
  // CreateServiceInstance rejects a class that does not implement its identifying type.
  registry.Register<LoggerConfiguratorService>("Tessarin.FilteredLoggerConfigurator.LoggerConfiguratorService")
      .Bases<AsyncCoreService, ILoggerConfiguratorService>();
  registry.Register<Engine::FrameHostService>("Tessarin.Engine.FrameHostService")
      .Bases<CoreService, Engine::IFrameHostService>()
      .FormerlyKnownAs("Tessarin.Engine.FrameHost")
      .InitializeAfterServices<ILoggerConfiguratorService>();
  // These dependencies are given by name. The same constants are the full names of the slots
  // above, so they resolve to the slot interfaces; a name the registry lacks would give a
  // ServiceTypeReference with a null type.
  registry.Register<ActivityService>("Tessarin.ActivityService")
      .Bases<AsyncCoreService, IActivityService>()
      .InitializeAfterServices({Names::LoggerConfiguratorService, Names::StateService, Names::UIService});
  registry.Register<Input::InputService>("Tessarin.Input.InputService")
      .Bases<CoreService, Input::IInputService>()
      .InitializeAfterServices<ILoggerConfiguratorService>();
}

}  // namespace Tessarin
