/*
 * Settles each step's result during the call itself and posts only its announcement to
 * VendorCallbackQueue, so callers get an operation that is still pending. The two steps are linked
 * through unusedInfos_: a successful request adds an id and a launch takes it out.
 */
#include "platform/vendors/review/simulated_in_app_review.h"

#include <algorithm>

#include "platform/vendors/vendor_callback_queue.h"

namespace platform::vendors {

ReviewErrorCode SimulatedInAppReview::Next(std::deque<ReviewErrorCode>& script) {
  if (script.empty()) return ReviewErrorCode::NoError;
  const ReviewErrorCode result = script.front();
  script.pop_front();
  return result;
}

std::shared_ptr<ReviewOperation> SimulatedInAppReview::Finish(ReviewErrorCode result,
                                                              std::shared_ptr<const ReviewInfo> info) {
  auto operation = std::make_shared<ReviewOperation>();
  // The posted callback shares ownership, so the operation completes even if the caller drops it.
  VendorCallbackQueue::Current().Post([operation, result, info] { operation->Complete(result, info); }, delay_);
  return operation;
}

std::shared_ptr<ReviewOperation> SimulatedInAppReview::RequestReviewInfo() {
  ++requestCount_;
  const ReviewErrorCode result = Next(requestResults_);
  std::shared_ptr<const ReviewInfo> info;
  if (result == ReviewErrorCode::NoError) {
    info = std::make_shared<ReviewInfo>(nextInfoId_++);
    unusedInfos_.insert(info->id());
  }
  return Finish(result, std::move(info));
}

std::shared_ptr<ReviewOperation> SimulatedInAppReview::LaunchReview(std::shared_ptr<const ReviewInfo> info) {
  ReviewErrorCode result;
  if (!info) {
    result = ReviewErrorCode::InvalidRequest;
  } else if (unusedInfos_.erase(info->id()) == 0) {
    // The erase both checks and spends: launching id 1 removes it, and a second launch finds
    // nothing and ends here.
    result = ReviewErrorCode::InvalidReviewInfo;
  } else {
    // Invalid launches leave the script untouched. A scripted failure still uses up the review
    // info.
    result = Next(launchResults_);
  }
  launches_.push_back({info ? info->id() : 0, result});
  return Finish(result, nullptr);
}

int SimulatedInAppReview::shownCount() const {
  return static_cast<int>(std::count_if(launches_.begin(), launches_.end(),
                                        [](const Launch& l) { return l.result == ReviewErrorCode::NoError; }));
}

}  // namespace platform::vendors
