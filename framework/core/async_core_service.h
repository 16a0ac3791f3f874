#pragma once

#include <atomic>
#include <functional>

#include "framework/core/core_service_contract.h"

namespace Tessarin {

// Base of a service whose start and stop complete later. InitializeService gets a callback to
// call once with the outcome: true makes the service initialised and raises
// InitializationSucceeded, false raises InitializationFailed. DeinitializeService gets one to
// call once when the service has stopped; it raises Deinitialized. A callback may be called
// on any thread; a second call of the same callback is ignored with a warning.
class AsyncCoreService : public virtual IAsyncCoreService {
 public:
  using InitializeCallback = std::function<void(bool)>;
  using DeinitializeCallback = std::function<void()>;

  static constexpr const char* RepeatedCompletionWarning =
      "Service of type '{0}' reported the end of its {1} more than once. Only the first report counts.";

  // The events of the contract, raised as the class comment says (on the thread of the callback
  // that ends a step).
  engine::Event<>& WillInitialize() final { return willInitialize_; }
  engine::Event<>& InitializationSucceeded() final { return initializationSucceeded_; }
  engine::Event<>& InitializationFailed() final { return initializationFailed_; }
  engine::Event<>& WillDeinitialize() final { return willDeinitialize_; }
  engine::Event<>& Deinitialized() final { return deinitialized_; }

  bool IsInitialized() const final { return isInitialized_; }
  // Already initialised: a warning and nothing else. Otherwise WillInitialize, then
  // InitializeService.
  void Initialize() final;
  // Initialised: WillDeinitialize, then DeinitializeService. Otherwise a warning, and
  // Deinitialized at once, so whoever waits for the stop goes on.
  void Deinitialize() final;

 protected:
  virtual void InitializeService(InitializeCallback done) = 0;
  virtual void DeinitializeService(DeinitializeCallback done) = 0;

 private:
  void WarnRepeatedCompletion(const char* what) const;

  std::atomic<bool> isInitialized_{false};
  engine::Event<> willInitialize_;
  engine::Event<> initializationSucceeded_;
  engine::Event<> initializationFailed_;
  engine::Event<> willDeinitialize_;
  engine::Event<> deinitialized_;
};

// Former name of AsyncCoreService.
class AsyncCoreModule : public AsyncCoreService {};

}  // namespace Tessarin
