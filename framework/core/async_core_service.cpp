/*
 * Runs the start and stop sequence around the two virtual hooks of a derived service. The hook
 * receives a completion callback, and the service's state and its closing event wait until that
 * callback is called, possibly long after Initialize or Deinitialize has returned.
 */
#include "framework/core/async_core_service.h"

#include <memory>

#include "framework/core/core_service.h"
#include "framework/logging/log.h"
#include "framework/utility/reflection_utility.h"

namespace Tessarin {

void AsyncCoreService::Initialize() {
  if (isInitialized_) {
    Log::WarningFormat(CoreService::AlreadyInitializedWarning,
                       Utility::ReflectionUtility::GetTypeFullName(typeid(*this)));
    return;
  }
  willInitialize_.Invoke();
  // Shared with the callback because it can outlive this call; the atomic exchange lets one report
  // through even when two threads report together.
  auto reported = std::make_shared<std::atomic<bool>>(false);
  InitializeService([this, reported](bool succeeded) {
    if (reported->exchange(true)) {
      WarnRepeatedCompletion("initialization");
      return;
    }
    // Stored before the event, so a handler that asks IsInitialized sees the new state.
    isInitialized_ = succeeded;
    (succeeded ? initializationSucceeded_ : initializationFailed_).Invoke();
  });
}

void AsyncCoreService::Deinitialize() {
  if (!isInitialized_) {
    Log::WarningFormat(CoreService::NotInitializedWarning, Utility::ReflectionUtility::GetTypeFullName(typeid(*this)));
    isInitialized_ = false;
    deinitialized_.Invoke();
    return;
  }
  willDeinitialize_.Invoke();
  auto reported = std::make_shared<std::atomic<bool>>(false);
  DeinitializeService([this, reported] {
    if (reported->exchange(true)) {
      WarnRepeatedCompletion("deinitialization");
      return;
    }
    isInitialized_ = false;
    deinitialized_.Invoke();
  });
}

void AsyncCoreService::WarnRepeatedCompletion(const char* what) const {
  Log::WarningFormat(RepeatedCompletionWarning, Utility::ReflectionUtility::GetTypeFullName(typeid(*this)), what);
}

}  // namespace Tessarin
