/*
 * Holds the one-shot result of a review step: callbacks registered early wait in a list, Complete
 * stores the result and runs them in order, and later ones run immediately. Nothing is locked, so
 * both sides must stay on one thread.
 */
#include "platform/vendors/review/review_operation.h"

#include <stdexcept>
#include <utility>

#include "engine/core/exception_boundary.h"

namespace platform::vendors {

const char* ToString(ReviewErrorCode code) {
  switch (code) {
    case ReviewErrorCode::NoError: return "NoError";
    case ReviewErrorCode::NoActiveNetwork: return "NoActiveNetwork";
    case ReviewErrorCode::StoreNotFound: return "StoreNotFound";
    case ReviewErrorCode::InvalidRequest: return "InvalidRequest";
    case ReviewErrorCode::InvalidReviewInfo: return "InvalidReviewInfo";
    case ReviewErrorCode::InternalError: return "InternalError";
  }
  return "Unknown";
}

void ReviewOperation::OnCompleted(Callback callback) {
  if (!callback) return;
  if (done_) {
    engine::CallGuarded([&] { callback(*this); });
    return;
  }
  callbacks_.push_back(std::move(callback));
}

void ReviewOperation::Complete(ReviewErrorCode error, std::shared_ptr<const ReviewInfo> info) {
  if (done_) throw std::logic_error("a review operation completes only once");
  done_ = true;
  error_ = error;
  info_ = std::move(info);
  // The list is emptied first and done_ is already set, so a callback that registers another one
  // does not grow the vector being looped over.
  for (Callback& callback : std::exchange(callbacks_, {})) {
    engine::CallGuarded([&] { callback(*this); });
  }
}

}  // namespace platform::vendors
