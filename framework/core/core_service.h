#pragma once

#include <atomic>

#include "framework/core/core_service_contract.h"

namespace Tessarin {

// Base of a synchronous service: it is initialised once its InitializeService returns
// normally. The contract's Initialize and Deinitialize guard against a second start and a stop
// of a service that is not running (each logs a warning and does nothing else).
class CoreService : public virtual ICoreService {
 public:
  static constexpr const char* AlreadyInitializedWarning =
      "Cannot initialize service of type '{0}'. It's already initialized.";
  static constexpr const char* NotInitializedWarning = "Cannot deinitialize service of type '{0}'. It is not initialized.";

  bool IsInitialized() const final { return isInitialized_; }
  // An exception from InitializeService propagates and leaves the service not initialised.
  void Initialize() final;
  void Deinitialize() final;

 protected:
  virtual void InitializeService() = 0;
  virtual void DeinitializeService() = 0;

 private:
  std::atomic<bool> isInitialized_{false};
};

// Former name of CoreService.
class CoreModule : public CoreService {};

}  // namespace Tessarin
