/*
 * Makes SimulatedFacebookSdk the default implementation behind FacebookSdk and explicitly
 * instantiates the VendorLocator that FacebookSdk derives from.
 */
#include "platform/vendors/facebook/facebook_sdk.h"

#include "platform/vendors/facebook/simulated_facebook_sdk.h"
#include "platform/vendors/vendor_locator_impl.h"

namespace platform::vendors {

template <>
std::shared_ptr<FacebookSdk> MakeDefaultVendor<FacebookSdk>() {
  return std::make_shared<SimulatedFacebookSdk>();
}

template class VendorLocator<FacebookSdk>;

}  // namespace platform::vendors
