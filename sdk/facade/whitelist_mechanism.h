#pragma once

#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"

namespace Vexta {

// Tells whether one of the Facebook apps is installed. A component on the SDK's child object
// "WhitelistMechanism"; nothing in this app asks it yet.
class WhitelistMechanism final : public engine::Behaviour {
 public:
  static constexpr const char* ObjectName = "WhitelistMechanism";

  // Set by the facade when it creates the component, and by Initialize.
  static inline engine::Ref<WhitelistMechanism> instance;

  // Records this component as the instance.
  void Initialize() { instance = this; }

  // The Messenger, Messenger Lite, Facebook Lite and Facebook apps, in that order; true at the
  // first one installed.
  bool IsFbInstalled() const;
  // Whether the device gives a launch intent for the package; any failure of the Java side
  // gives false.
  static bool HasApp(const std::string& productName);
};

}  // namespace Vexta
