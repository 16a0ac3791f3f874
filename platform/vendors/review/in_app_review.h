#pragma once

#include <memory>

#include "platform/vendors/review/review_operation.h"

#include "platform/vendors/vendor_locator.h"

namespace platform::vendors {

// The store's in-app review: first ask for a review info, then launch the review flow with
// it. Both steps answer later, on the main thread, with NoError or an error code.
class InAppReview : public VendorLocator<InAppReview> {
 public:
  virtual ~InAppReview() = default;

  // On success the operation carries the review info.
  virtual std::shared_ptr<ReviewOperation> RequestReviewInfo() = 0;
  // Shows the review flow; done when the flow has finished (the store does not tell whether
  // the user actually left a review).
  virtual std::shared_ptr<ReviewOperation> LaunchReview(std::shared_ptr<const ReviewInfo> info) = 0;
};

}  // namespace platform::vendors
