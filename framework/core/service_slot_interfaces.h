#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/event.h"
#include "framework/core/core_service_contract.h"
#include "framework/core/smart_property.h"

// The keyed service slots that no service of this system fills. Core keeps a property for
// each and calls the few operations below when a slot is filled; with a slot empty, those
// calls are skipped.

namespace Tessarin::States {

// The application's state machine.
class IStateService : public virtual ICoreService {
 public:
  using Callback = std::function<void(bool)>;

  // Raised once the state machine has started.
  virtual engine::Event<>& Started() = 0;
  // A state became active (true) or inactive (false).
  virtual engine::Event<const std::string&, bool>& StateChanged() = 0;

  // Called by Core after a successful start.
  virtual void StartUp() = 0;
  // Called by Core before it takes the services down; `done` goes on with that.
  virtual void ShutDown(std::function<void()> done) = 0;
  virtual bool IsShuttingDown() const = 0;
  virtual void RequestBack() = 0;
  virtual void EnterState(const std::string& stateKey, bool withTransition, Callback done) = 0;
  virtual void ExitState(const std::string& stateKey, bool withTransition, Callback done) = 0;
};

}  // namespace Tessarin::States

namespace Tessarin::UI {

class IUIService : public virtual ICoreService {
 public:
  // HandleBackRequest is called by Core::RequestBack; the activity service shows the activity
  // window while its state is entered and hides it after.
  virtual void HandleBackRequest() = 0;
  virtual void ShowActivityWindow() = 0;
  virtual void HideActivityWindow() = 0;
};

}  // namespace Tessarin::UI

namespace Tessarin::Plugins {

class IPluginsService : public virtual ICoreService {
 public:
  // Reports a named event to the platform plug-ins (the core host's "core_config_hash_mismatch").
  virtual void SendTrackingEvent(const std::string& eventName) = 0;
};

}  // namespace Tessarin::Plugins

namespace Tessarin::Audio {
class IAudioService : public virtual ICoreService {};
}  // namespace Tessarin::Audio

namespace Tessarin::Advertisements {
class IAdvertsService : public virtual ICoreService {};
}  // namespace Tessarin::Advertisements

namespace Tessarin::Data {

// The app's stored values, in named containers.
class IDataService : public virtual ICoreService {
 public:
  // The key of the container that holds this device's own values.
  virtual std::string DefaultLocalContainerKey() = 0;
  // The text value `key` of the container, made with `defaultValue` when the container holds
  // none; what is written to it is stored.
  virtual std::shared_ptr<SmartProperty<std::string>> GetStringProperty(const std::string& containerKey,
                                                                          const std::string& key,
                                                                          const std::string& defaultValue) = 0;
};

}  // namespace Tessarin::Data

namespace Tessarin {
class IDateTimeProviderService : public virtual ICoreService {};
}  // namespace Tessarin
