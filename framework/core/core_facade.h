#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Tessarin {

class TypeInfo;

namespace Config {
class Config;
}
namespace Initialization {
class IRemoteConfigHandler;
}

// A service as a facade property holds it: `value` points at the part of the object that is
// the property's declared type; `whole` and `type` are the object and its class.
struct CorePropertyValue {
  std::shared_ptr<void> value;
  std::shared_ptr<void> whole;
  const TypeInfo* type = nullptr;
};

// One static property of the facade that the host fills with the service of a slot. The
// declared type is named by its registered full name, so a property can be declared before
// the service type behind it is built.
struct CoreProperty {
  std::string typeFullName;
  std::function<void(CorePropertyValue)> set;
  std::function<CorePropertyValue()> get;
};

// What the host knows of the static facade it works for ("Core"): its name and the
// properties it writes.
struct CoreFacade {
  std::string fullName;
  std::vector<CoreProperty> serviceProperties;
  // Empty when the facade has no property of that type.
  std::function<void(std::shared_ptr<Config::Config>)> setConfig;
  std::function<void(std::shared_ptr<Initialization::IRemoteConfigHandler>)> setRemoteConfigHandler;

  // The property of that slot type, or null.
  const CoreProperty* FindProperty(const std::string& typeFullName) const {
    for (const CoreProperty& property : serviceProperties) {
      if (property.typeFullName == typeFullName) return &property;
    }
    return nullptr;
  }
};

}  // namespace Tessarin
