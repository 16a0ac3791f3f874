#pragma once

#include <memory>

#include "framework/core/config_node.h"
#include "framework/core/core.h"
#include "framework/core/core_service_types.h"
#include "framework/localization/localization_types.h"
#include "framework/utility/reflection_utility.h"
#include "framework/utility/type_registry.h"

namespace testing_support {

// For the scope's life the framework knows the localization service and no other: a fresh
// Core over a registry of the service contract and the localization types, so labels show the
// translations of the shipped configuration while nothing else of the framework runs.
class LocalizationServices {
 public:
  LocalizationServices() : previous_(Tessarin::Utility::ReflectionUtility::UseRegistry(MakeRegistry())) { Core::Reset(); }
  ~LocalizationServices() {
    Core::Reset();
    Tessarin::Utility::ReflectionUtility::UseRegistry(previous_);
  }
  LocalizationServices(const LocalizationServices&) = delete;
  LocalizationServices& operator=(const LocalizationServices&) = delete;

 private:
  static std::shared_ptr<Tessarin::TypeRegistry> MakeRegistry() {
    auto registry = std::make_shared<Tessarin::TypeRegistry>();
    registry->Register<Tessarin::Config::ConfigNode>("Tessarin.Config.ConfigNode");
    Tessarin::RegisterServiceContractTypes(*registry);
    Tessarin::Localization::RegisterLocalizationTypes(*registry);
    return registry;
  }

  std::shared_ptr<Tessarin::TypeRegistry> previous_;
};

}  // namespace testing_support
