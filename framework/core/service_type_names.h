/*
 * Supplies the strings that connect each service slot to its interface and to its configuration
 * entry. Constants ending in Service hold the registered interface name, and those ending in
 * ServiceKey hold the path where the implementation type name is configured. The compiler does not
 * compare these strings with the classes or config fields they name, so a rename has to be made on
 * both sides.
 */
#pragma once

// Registered full names of the keyed service slot interfaces. Core binds its properties to
// the slots by these names, so a slot's interface may be registered by a later subsystem.
namespace Tessarin::ServiceTypeNames {

inline constexpr const char* DataService = "Tessarin.Data.IDataService";
inline constexpr const char* FrameHostService = "Tessarin.Engine.IFrameHostService";
inline constexpr const char* ActivityService = "Tessarin.IActivityService";
// The text follows the C++ scope with dots: Tessarin::States::IStateService becomes this name.
inline constexpr const char* StateService = "Tessarin.States.IStateService";
inline constexpr const char* InputService = "Tessarin.Input.IInputService";
inline constexpr const char* AssetsService = "Tessarin.Assets.IAssetsService";
inline constexpr const char* AdvertsService = "Tessarin.Advertisements.IAdvertsService";
inline constexpr const char* AudioService = "Tessarin.Audio.IAudioService";
inline constexpr const char* LocalizationService = "Tessarin.Localization.ILocalizationService";
inline constexpr const char* PluginsService = "Tessarin.Plugins.IPluginsService";
inline constexpr const char* UIService = "Tessarin.UI.IUIService";
inline constexpr const char* LoggerConfiguratorService = "Tessarin.FilteredLoggerConfigurator.ILoggerConfiguratorService";
// The interface sits directly in Tessarin, so no inner namespace appears.
inline constexpr const char* DateTimeProviderService = "Tessarin.IDateTimeProviderService";

// The configuration keys of the slots' implementation type names.
inline constexpr const char* ActivityServiceKey = "servicesFacade/servicesConfig/activityModuleType";
// PropertyTree splits such a path at each slash: servicesFacade, then servicesConfig, then the
// entry frameHostServiceType.
inline constexpr const char* FrameHostServiceKey = "servicesFacade/servicesConfig/frameHostServiceType";
inline constexpr const char* InputServiceKey = "servicesFacade/servicesConfig/inputServiceType";
inline constexpr const char* LoggerConfiguratorServiceKey = "servicesFacade/servicesConfig/loggerConfiguratorServiceType";
inline constexpr const char* LocalizationServiceKey = "servicesFacade/servicesConfig/localizationServiceType";
inline constexpr const char* AssetsServiceKey = "servicesFacade/servicesConfig/assetsServiceType";
inline constexpr const char* StateServiceKey = "servicesFacade/servicesConfig/stateServiceType";
// This entry ends in ModuleType, not ServiceType, so it cannot be derived from the constant's
// name.
inline constexpr const char* UIServiceKey = "servicesFacade/servicesConfig/uiModuleType";
inline constexpr const char* AudioServiceKey = "servicesFacade/servicesConfig/audioServiceType";
inline constexpr const char* AdvertsServiceKey = "servicesFacade/servicesConfig/advertsServiceType";
inline constexpr const char* DataServiceKey = "servicesFacade/servicesConfig/dataServiceType";
inline constexpr const char* PluginsServiceKey = "servicesFacade/servicesConfig/pluginsServiceType";
// The entry says dateTime, without the Provider that the constant's name has.
inline constexpr const char* DateTimeProviderServiceKey = "servicesFacade/servicesConfig/dateTimeServiceType";

}  // namespace Tessarin::ServiceTypeNames
