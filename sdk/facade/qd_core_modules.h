#pragma once

#include <map>
#include <string>

namespace Vexta {

// The framework modules the app was built with, each as its identifier and its version (four
// parts and "/beta"), and three rows about the application itself. Crash reports carry every
// row as a custom key; the attribution's additional data reads the versions of three modules.
struct QDCoreModules {
  static constexpr const char* CrossPromoModule = "com.tessarin.crosspromo";
  static constexpr const char* AdServerConnectorModule = "com.tessarin.crosspromo.yarvconnector";
  static constexpr const char* AdvertisementsModule = "com.tessarin.advertisements";

  // Built once, on first use.
  static const std::map<std::string, std::string>& Modules();
  // The version of a module row: its value up to the first "/"; "" without that row.
  static std::string VersionOf(const std::string& moduleId);
};

}  // namespace Vexta
