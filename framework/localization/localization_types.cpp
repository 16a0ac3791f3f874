/*
 * Describes the localization service, its interfaces and its configuration nodes to a TypeRegistry
 * under fixed string names. The bases link the entries into one chain, from the service interface
 * through the obsolete Locale interfaces to the concrete class. Types named as bases here are
 * registered earlier in the same function than the types that build on them.
 */
#include "framework/localization/localization_types.h"

#include "framework/core/service_type_names.h"
#include "framework/localization/localization_config_node.h"
#include "framework/localization/localization_service.h"
#include "framework/utility/type_registry.h"

namespace Tessarin::Localization {

void RegisterLocalizationTypes(TypeRegistry& registry) {
  namespace Names = ServiceTypeNames;
  // The service type string given with the key is the name under which the concrete class is
  // registered below, so a rename has to change both.
  registry.Register<ILocalizationService>(Names::LocalizationService)
      .Bases<IAsyncCoreService>()
      .Interface()
      .ServiceTypeKey(Names::LocalizationServiceKey, "Tessarin.Localization.LocalizationService")
      .ServiceInitializationConfiguration(true);
  registry.Register<Locale::ILocaleService>("Tessarin.Locale.ILocaleService")
      .Bases<ILocalizationService>()
      .Interface()
      .Obsolete();
  registry.Register<Locale::LocaleService>("Tessarin.Locale.LocaleService")
      .Bases<ILocalizationService>()
      .Interface()
      .Obsolete();
  registry.Register<Locale::ILocaleModule>("Tessarin.Locale.ILocaleModule")
      .Bases<ILocalizationService>()
      .Interface()
      .Obsolete();
  // ILocalizationService is not named as a base here; the class reaches it through the two Locale
  // interfaces.
  registry.Register<LocalizationService>("Tessarin.Localization.LocalizationService")
      .Bases<AsyncCoreService, Locale::ILocaleService, Locale::LocaleService>()
      .FormerlyKnownAs("Tessarin.Localization.LocaleService")
      .FormerlyKnownAs("Tessarin.Localization.Locale")
      .RequiredServices(std::vector<std::string>{})
      .InitializeAfterServices({Names::LoggerConfiguratorService, Names::DataService});
  registry.Register<LocalizationConfigNode>("Tessarin.Localization.LocalizationConfigNode").Bases<Config::ConfigNode>();
  registry.Register<LocaleConfigNode>("Tessarin.Localization.LocaleConfigNode")
      .Bases<LocalizationConfigNode>()
      .Obsolete();
}

}  // namespace Tessarin::Localization
