#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace platform::vendors {

// Error codes of the in-app review library.
enum class ReviewErrorCode {
  NoError,
  NoActiveNetwork,
  StoreNotFound,
  InvalidRequest,
  InvalidReviewInfo,
  InternalError,
};

// The code's name, as logged ("NoActiveNetwork").
const char* ToString(ReviewErrorCode code);

// The ticket for one review flow, handed out by a review-info request and spent by launching.
class ReviewInfo {
 public:
  // The SDK's number for the flow; a launch refuses one it did not hand out or that was spent.
  explicit ReviewInfo(std::uint64_t id) : id_(id) {}
  std::uint64_t id() const { return id_; }

 private:
  std::uint64_t id_;
};

// One asynchronous step of the review flow. Callers wait for isDone() (from a coroutine) or
// register a completion callback; both see the result on the main thread.
class ReviewOperation {
 public:
  using Callback = std::function<void(const ReviewOperation&)>;

  // Whether the step has finished, and how (NoError until it has, and on success).
  bool isDone() const { return done_; }
  ReviewErrorCode error() const { return error_; }
  // The review info a successful request produced; null otherwise.
  const std::shared_ptr<const ReviewInfo>& reviewInfo() const { return info_; }

  // Runs once the operation is done; at once when it already is.
  void OnCompleted(Callback callback);

  // The SDK's side: finishes the operation and runs the completion callbacks. Throws
  // std::logic_error when the operation is already done.
  void Complete(ReviewErrorCode error, std::shared_ptr<const ReviewInfo> info = nullptr);

 private:
  bool done_ = false;
  ReviewErrorCode error_ = ReviewErrorCode::NoError;
  std::shared_ptr<const ReviewInfo> info_;
  std::vector<Callback> callbacks_;
};

}  // namespace platform::vendors
