#pragma once

#include <memory>

namespace platform::vendors {

// Where the rest of the app reaches one vendor SDK: `Current()` is the installed
// implementation; until one is installed (and after Install(nullptr)), the first use creates a
// fresh default, the simulation on this platform. Each vendor's interface derives from this
// and defines its default with MakeDefaultVendor.
template <class Interface>
class VendorLocator {
 public:
  // The installed implementation, or a fresh default made now; any thread. The reference stays
  // valid only until the next Install.
  static Interface& Current();
  // Replaces the implementation (null: the next Current makes a default); the old one is
  // released outside the lock.
  static void Install(std::shared_ptr<Interface> implementation);
};

// The simulation that stands for the vendor; each vendor's .cpp defines it.
template <class Interface>
std::shared_ptr<Interface> MakeDefaultVendor();

}  // namespace platform::vendors
