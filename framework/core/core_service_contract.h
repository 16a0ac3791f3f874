#pragma once

#include "engine/core/event.h"

namespace Tessarin {

// What every service the core host starts implements: an initialised flag and parameterless
// start and stop. Service interfaces derive virtually, so a class may implement a service
// interface and one of the two service bases without duplicating the contract.
class ICoreServiceBase {
 public:
  virtual ~ICoreServiceBase() = default;
  // Whether the service runs; its start and its stop, which the core host calls on the main
  // thread, each once per core start.
  virtual bool IsInitialized() const = 0;
  virtual void Initialize() = 0;
  virtual void Deinitialize() = 0;
};

// The marker the host discovers services by: every registered concrete class that implements it.
class ICoreService : public virtual ICoreServiceBase {};

// A service whose start and stop complete later; the events tell how they ended.
class IAsyncCoreService : public virtual ICoreService, public virtual ICoreServiceBase {
 public:
  // Raised by the service: before its start, at its outcome (one of the two), before its stop
  // and once it has stopped; the host waits for them.
  virtual engine::Event<>& WillInitialize() = 0;
  virtual engine::Event<>& InitializationSucceeded() = 0;
  virtual engine::Event<>& InitializationFailed() = 0;
  virtual engine::Event<>& WillDeinitialize() = 0;
  virtual engine::Event<>& Deinitialized() = 0;
};

// Former name of ICoreService; the host never creates anything through it.
class ICoreModule : public virtual ICoreService {};

}  // namespace Tessarin
