/*
 * Makes the simulated SDK the default behind the IronSourceSdk interface and instantiates the
 * vendor locator for that interface.
 */
#include "platform/vendors/ironsource/iron_source_sdk.h"

#include "platform/vendors/ironsource/simulated_iron_source_sdk.h"
#include "platform/vendors/vendor_locator_impl.h"

namespace platform::vendors {

template <>
std::shared_ptr<IronSourceSdk> MakeDefaultVendor<IronSourceSdk>() {
  return std::make_shared<SimulatedIronSourceSdk>();
}

template class VendorLocator<IronSourceSdk>;

}  // namespace platform::vendors
