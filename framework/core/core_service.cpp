/*
 * Wraps a synchronous service's own start and stop in a flag check; the flag changes after the
 * hook returns.
 */
#include "framework/core/core_service.h"

#include "framework/logging/log.h"
#include "framework/utility/reflection_utility.h"

namespace Tessarin {

void CoreService::Initialize() {
  if (isInitialized_) {
    Log::WarningFormat(AlreadyInitializedWarning, Utility::ReflectionUtility::GetTypeFullName(typeid(*this)));
    return;
  }
  InitializeService();
  isInitialized_ = true;
}

void CoreService::Deinitialize() {
  if (!isInitialized_) {
    Log::WarningFormat(NotInitializedWarning, Utility::ReflectionUtility::GetTypeFullName(typeid(*this)));
    return;
  }
  // An exception here leaves the flag set, so the stop can be repeated.
  DeinitializeService();
  isInitialized_ = false;
}

}  // namespace Tessarin
