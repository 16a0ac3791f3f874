/*
 * Holds the service host's start settings as plain fields with defaults and lists them for JSON.
 * ServicesFacadeConfigNode contains a ServicesConfig, and both pass their members to a JsonFields
 * visitor under explicit names. Those names form the configuration paths, so they have to agree
 * with the path constants here and in ServiceTypeNames.
 */
#pragma once

#include <string>
#include <vector>

#include "framework/core/config_node.h"

namespace Tessarin::Config {

// The implementation type names of the keyed service slots; empty means the slot's default.
struct ServicesConfig {
  std::string assetsServiceType;
  std::string advertsServiceType;
  std::string audioServiceType;
  std::string dataServiceType;
  std::string localizationServiceType;
  std::string loggerConfiguratorServiceType;
  std::string pluginsServiceType;
  std::string stateServiceType;
  std::string dateTimeServiceType;

  template <class L>
  static void JsonFields(L& f) {
    // The name equals the last part of ServiceTypeNames::AssetsServiceKey; the fields below match
    // their own keys in the same way.
    f.Field("assetsServiceType", &ServicesConfig::assetsServiceType);
    f.Field("advertsServiceType", &ServicesConfig::advertsServiceType);
    f.Field("audioServiceType", &ServicesConfig::audioServiceType);
    f.Field("dataServiceType", &ServicesConfig::dataServiceType);
    f.Field("localizationServiceType", &ServicesConfig::localizationServiceType);
    f.Field("loggerConfiguratorServiceType", &ServicesConfig::loggerConfiguratorServiceType);
    f.Field("pluginsServiceType", &ServicesConfig::pluginsServiceType);
    f.Field("stateServiceType", &ServicesConfig::stateServiceType);
    f.Field("dateTimeServiceType", &ServicesConfig::dateTimeServiceType);
  }
};

// How the service host starts: automatically or not, which remote-configuration handler runs
// first, and which service failures it ignores.
class ServicesFacadeConfigNode : public ConfigNode {
 public:
  static constexpr const char* NodeKey = "servicesFacade";
  // Made of NodeKey, a slash and the JSON name of the servicesConfig field; changing either means
  // changing this too.
  static constexpr const char* ServicesConfigPath = "servicesFacade/servicesConfig";
  static constexpr const char* FileName = "Services Facade Config Node";

  bool initializeCoreAutomatically = true;
  // A dotted type name; the handler class it names reports IsAwaitable() as false.
  std::string remoteConfigHandlerTypeName = "Tessarin.Initialization.PluginsRemoteConfigHandler";
  bool waitForRemoteConfig = false;
  ServicesConfig servicesConfig;
  std::vector<std::string> ignoredInitializationFailureTypes;

  std::string Key() const override { return NodeKey; }

  template <class L>
  static void JsonFields(L& f) {
    f.template Base<ConfigNode>();
    f.Field("initializeCoreAutomatically", &ServicesFacadeConfigNode::initializeCoreAutomatically);
    f.Field("remoteConfigHandlerTypeName", &ServicesFacadeConfigNode::remoteConfigHandlerTypeName);
    f.Field("waitForRemoteConfig", &ServicesFacadeConfigNode::waitForRemoteConfig);
    // A nested object, so its assetsServiceType ends up at
    // servicesFacade/servicesConfig/assetsServiceType.
    f.Field("servicesConfig", &ServicesFacadeConfigNode::servicesConfig);
    f.Field("ignoredInitializationFailureTypes", &ServicesFacadeConfigNode::ignoredInitializationFailureTypes);
  }
};

}  // namespace Tessarin::Config
