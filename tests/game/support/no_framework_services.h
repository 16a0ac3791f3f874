#pragma once

#include <memory>

#include "framework/core/core.h"
#include "framework/utility/reflection_utility.h"
#include "framework/utility/type_registry.h"

namespace game_testing {

// For the scope's life the framework knows no services: a fresh Core over an empty type
// registry, so the game's analytics, remote parameters and crash forwarding find nothing, as
// in a run whose framework has no phone behind it.
class NoFrameworkServices {
 public:
  NoFrameworkServices()
      : previous_(Tessarin::Utility::ReflectionUtility::UseRegistry(std::make_shared<Tessarin::TypeRegistry>())) {
    Core::Reset();
  }
  ~NoFrameworkServices() {
    Core::Reset();
    Tessarin::Utility::ReflectionUtility::UseRegistry(previous_);
  }
  NoFrameworkServices(const NoFrameworkServices&) = delete;
  NoFrameworkServices& operator=(const NoFrameworkServices&) = delete;

 private:
  std::shared_ptr<Tessarin::TypeRegistry> previous_;
};

}  // namespace game_testing
