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
  static Interface& Current();
  static void Install(std::shared_ptr<Interface> implementation);
};

template <class Interface>
std::shared_ptr<Interface> MakeDefaultVendor();

}  // namespace platform::vendors
