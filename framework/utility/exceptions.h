#pragma once

#include <exception>
#include <type_traits>

#include "engine/core/event.h"

namespace Tessarin {
class PropertyTree;
}

namespace Tessarin::Utility {

// The switch for broken invariants: by configuration ("diagnostics" / "throwExceptions") a
// failure is thrown, or only announced and written to the engine console as an error.
class Exceptions {
 public:
  using WouldThrowEvent = engine::Event<const std::exception&>;

  // Reads "throwExceptions" (text, default "true") from the diagnostics sub-tree; a missing
  // tree leaves the default.
  static void Initialize(const PropertyTree* diagnosticsTree);
  static bool throwExceptions();
  static void SetThrowExceptions(bool on);
  // Raised with each failure that is not thrown.
  static WouldThrowEvent& WouldThrow();

  // Throws `error` when throwExceptions() is on; otherwise raises WouldThrow and logs it as an
  // error, and the caller goes on.
  template <class E>
  static void Throw(const E& error) {
    static_assert(std::is_base_of_v<std::exception, E>, "Throw takes an exception");
    if (throwExceptions()) throw error;
    Report(error);
  }

 private:
  static void Report(const std::exception& error);
};

}  // namespace Tessarin::Utility
