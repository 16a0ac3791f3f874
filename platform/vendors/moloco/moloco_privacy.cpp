/*
 * Makes the simulated privacy settings the default MolocoPrivacy, specializing the factory before
 * the locator template is instantiated for that type.
 */
#include "platform/vendors/moloco/moloco_privacy.h"

#include "platform/vendors/moloco/simulated_moloco_privacy.h"
#include "platform/vendors/vendor_locator_impl.h"

namespace platform::vendors {

template <>
std::shared_ptr<MolocoPrivacy> MakeDefaultVendor<MolocoPrivacy>() {
  return std::make_shared<SimulatedMolocoPrivacy>();
}

template class VendorLocator<MolocoPrivacy>;

}  // namespace platform::vendors
