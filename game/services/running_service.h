#pragma once

#include <memory>

#include "framework/core/core.h"

namespace Halvork {

// The framework's service T when the service host has one and it has started; else null.
// Looked up at every call, as services come and go with the core's start and stop.
template <class T>
std::shared_ptr<T> RunningService() {
  auto service = Core::GetService<T>();
  return service && service->IsInitialized() ? service : nullptr;
}

}  // namespace Halvork
