#pragma once

#include <cstdint>
#include <deque>
#include <set>
#include <vector>

#include "platform/vendors/review/in_app_review.h"

namespace platform::vendors {

// The review flow of a simulated device. Each step completes on a later frame, after the
// scripted delay of unscaled time, through the engine's VendorCallbackQueue. Unless a result
// is scripted, a step succeeds. A review info can be launched once: launching one this
// simulation did not hand out, or one already launched, fails with InvalidReviewInfo, and
// launching without one fails with InvalidRequest.
class SimulatedInAppReview final : public InAppReview {
 public:
  struct Launch {
    std::uint64_t reviewInfoId;  // 0 when launched without a review info
    ReviewErrorCode result;
  };

  std::shared_ptr<ReviewOperation> RequestReviewInfo() override;
  std::shared_ptr<ReviewOperation> LaunchReview(std::shared_ptr<const ReviewInfo> info) override;

  // Results for the next requests and the next valid launches, in order.
  void ScriptRequestResult(ReviewErrorCode result) { requestResults_.push_back(result); }
  void ScriptLaunchResult(ReviewErrorCode result) { launchResults_.push_back(result); }
  // Seconds of unscaled time before each step completes (0: the next frame).
  void SetDelay(double seconds) { delay_ = seconds; }

  // How many review infos were asked for, and every launch with its result, in order.
  int requestCount() const { return requestCount_; }
  const std::vector<Launch>& launches() const { return launches_; }
  // Review flows that were shown to the user.
  int shownCount() const;

 private:
  static ReviewErrorCode Next(std::deque<ReviewErrorCode>& script);
  std::shared_ptr<ReviewOperation> Finish(ReviewErrorCode result, std::shared_ptr<const ReviewInfo> info);

  std::deque<ReviewErrorCode> requestResults_;
  std::deque<ReviewErrorCode> launchResults_;
  double delay_ = 0;
  int requestCount_ = 0;
  std::uint64_t nextInfoId_ = 1;
  std::set<std::uint64_t> unusedInfos_;
  std::vector<Launch> launches_;
};

}  // namespace platform::vendors
