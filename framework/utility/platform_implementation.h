#pragma once

#include <memory>
#include <mutex>
#include <string>

#include "framework/logging/log.h"
#include "framework/utility/errors.h"
#include "framework/utility/reflection_utility.h"

namespace Tessarin::Utility {

// The platform side of a contract, found at run time: the first registered type that
// implements `Contract` and can be made without arguments. Null when there is none.
template <class Contract>
std::shared_ptr<Contract> CreateFirstImplementation() {
  for (const TypeInfo* type : ReflectionUtility::GetInheritingTypes<Contract>()) {
    if (auto instance = ReflectionUtility::CreateInstance<Contract>(*type)) {
      Log::InfoFormat("Created: {0}", type->fullName());
      return instance;
    }
  }
  return nullptr;
}

// One process-wide implementation of a platform contract, made on the first request; a
// request when the registry has none throws InvalidOperationException with `MissingMessage`.
// Safe from any thread.
template <class Contract, const char* MissingMessage>
class PlatformImplementation {
 public:
  // The implementation, made on the first call.
  static std::shared_ptr<Contract> Get() {
    std::lock_guard lock(mutex());
    auto& current = instance();
    if (!current) current = CreateFirstImplementation<Contract>();
    if (!current) throw InvalidOperationException(MissingMessage);
    return current;
  }
  // Forgets the implementation, as a new process would (for tests).
  static void Reset() {
    std::shared_ptr<Contract> dropped;
    std::lock_guard lock(mutex());
    dropped = std::move(instance());
  }

 private:
  static std::mutex& mutex() {
    static std::mutex m;
    return m;
  }
  static std::shared_ptr<Contract>& instance() {
    static std::shared_ptr<Contract> current;
    return current;
  }
};

}  // namespace Tessarin::Utility
