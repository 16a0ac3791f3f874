/*
 * Fills a TypeRegistry with the framework's types, giving each a fixed text name, its bases and
 * marks such as interface or abstract. RegisterFrameworkTypes is the entry point: it runs three
 * local groups for logging, configuration and the logger configurator, then hands the same
 * registry to the registration function of each subsystem. Nothing is kept here between calls; the
 * registry passed in holds the whole result.
 */
#include "framework/framework_types.h"

#include "framework/advertising_id/advertising_id_types.h"
#include "framework/consent/consent_types.h"
#include "framework/assets/assets_types.h"
#include "framework/core/activity_config.h"
#include "framework/core/config.h"
#include "framework/core/core_service_types.h"
#include "framework/core/diagnostics_config.h"
#include "framework/core/input_config.h"
#include "framework/core/plugins_remote_handler_config.h"
#include "framework/core/serialized_config_node.h"
#include "framework/core/services_facade_config_node.h"
#include "framework/facebook/facebook_types.h"
#include "framework/firebase/firebase_types.h"
#include "framework/localization/localization_types.h"
#include "framework/logging/console_output.h"
#include "framework/logging/default_output_config.h"
#include "framework/logging/engine_console_output.h"
#include "framework/logging/logger_configurator_config_node.h"
#include "framework/logging/logger_configurator_loader.h"
#include "framework/metadata/metadata_types.h"
#include "framework/utility/type_registry.h"

namespace Tessarin {

namespace {

void RegisterLoggingTypes(TypeRegistry& registry) {
  using namespace FilteredLogger;
  // The names are string literals, not derived from the C++ types, so renaming or moving a class
  // leaves its registered name as it was until the literal is edited too.
  registry.Register<ILoggerOutput>("Tessarin.FilteredLogger.ILoggerOutput").Interface();
  registry.Register<EngineConsoleOutput>("Tessarin.FilteredLogger.EngineConsoleOutput").Bases<ILoggerOutput>();
  registry.Register<ConsoleOutput>("Tessarin.FilteredLogger.ConsoleOutput").Bases<ILoggerOutput>();
  registry.Register<ILoggerOutputConfig>("Tessarin.FilteredLogger.ILoggerOutputConfig").Interface();
  registry.Register<DefaultOutputConfig>("Tessarin.FilteredLogger.DefaultOutputConfig").Bases<ILoggerOutputConfig>();
  registry.Register<ILoggerOutputConfigLoader>("Tessarin.FilteredLogger.ILoggerOutputConfigLoader").Interface();
}

void RegisterConfigTypes(TypeRegistry& registry) {
  using namespace Config;
  // The tree is entered under its current name together with two earlier ones, which differ from
  // it only by the Data part or by the last word.
  registry.Register<PropertyTree>("Tessarin.PropertyTree")
      .FormerlyKnownAs("Tessarin.Data.PropertyTree")
      .FormerlyKnownAs("Tessarin.Data.Container");
  // The full qualification is needed: with the using-directive above, a plain Config could mean
  // either the namespace or the class inside it, and the compiler would refuse it as ambiguous.
  registry.Register<Tessarin::Config::Config>("Tessarin.Config.Config").Bases<PropertyTree>();
  registry.Register<ConfigNode>("Tessarin.Config.ConfigNode");
  registry.Register<JsonConfigNode>("Tessarin.Config.JsonConfigNode").Abstract();
  registry.Register<SerializedConfigNode>("Tessarin.Config.SerializedConfigNode").Bases<ConfigNode>().Abstract();
  registry.Register<ServicesFacadeConfigNode>("Tessarin.Config.ServicesFacadeConfigNode").Bases<ConfigNode>();
  registry.Register<DiagnosticsConfig>("Tessarin.Config.DiagnosticsConfig").Bases<ConfigNode>();
  registry.Register<InputConfig>("Tessarin.Config.InputConfig").Bases<ConfigNode>();
  registry.Register<ActivityConfig>("Tessarin.Config.ActivityConfig").Bases<ConfigNode>();
  registry.Register<PluginsRemoteHandlerConfig>("Tessarin.Config.PluginsRemoteHandlerConfig").Bases<ConfigNode>();
}

void RegisterLoggerConfiguratorTypes(TypeRegistry& registry) {
  using namespace FilteredLoggerConfigurator;
  // This type joins two groups: one base is entered by RegisterConfigTypes, the other by
  // RegisterLoggingTypes.
  registry.Register<LoggerConfiguratorConfigNode>("Tessarin.FilteredLoggerConfigurator.LoggerConfiguratorConfigNode")
      .Bases<Config::JsonConfigNode, FilteredLogger::ILoggerOutputConfig>();
  // Only the direct base is named; the two bases above it are listed in that type's own entry.
  registry
      .Register<LoggerConfiguratorLegacyConfigNode>(
          "Tessarin.FilteredLoggerConfigurator.LoggerConfiguratorLegacyConfigNode")
      .Bases<LoggerConfiguratorConfigNode>();
  registry.Register<LoggerConfiguratorLoader>("Tessarin.FilteredLoggerConfigurator.LoggerConfiguratorLoader")
      .Bases<FilteredLogger::ILoggerOutputConfigLoader>();
}

}  // namespace

// The local groups come before the subsystems, and logging and configuration before the logger
// configurator, so the bases named by the configurator types are already entered when it runs.
// Keep a new group behind those whose types it names as bases.
void RegisterFrameworkTypes(TypeRegistry& registry) {
  RegisterLoggingTypes(registry);
  RegisterConfigTypes(registry);
  RegisterLoggerConfiguratorTypes(registry);
  RegisterServiceContractTypes(registry);
  RegisterCoreServiceTypes(registry);
  Consent::RegisterConsentTypes(registry);
  AdvertisingId::RegisterAdvertisingIdTypes(registry);
  Metadata::RegisterMetadataTypes(registry);
  Facebook::RegisterFacebookTypes(registry);
  Firebase::RegisterFirebaseTypes(registry);
  RegisterAssetsTypes(registry);
  Localization::RegisterLocalizationTypes(registry);
}

}  // namespace Tessarin
