/*
 * Makes the simulation the default InAppReview; the specialization must stand before the explicit
 * instantiation that uses it.
 */
#include "platform/vendors/review/in_app_review.h"

#include "platform/vendors/review/simulated_in_app_review.h"
#include "platform/vendors/vendor_locator_impl.h"

namespace platform::vendors {

template <>
std::shared_ptr<InAppReview> MakeDefaultVendor<InAppReview>() {
  return std::make_shared<SimulatedInAppReview>();
}

template class VendorLocator<InAppReview>;

}  // namespace platform::vendors
