/*
 * Lets one platform request serve the callers that arrive while it runs.
 * GetAdvertisingIdentifierStatusAsync stores a completion source and starts the derived class's
 * request; OnStatusReceived completes that source and lets the next call start afresh.
 */
#include "framework/advertising_id/advertising_identifier_status_provider.h"

namespace Tessarin::Advertisements {

bool AdvertisingIdentifierStatusProvider::isGettingAdvertisingIdentifierStatus() const {
  std::lock_guard lock(mutex_);
  return isGettingAdvertisingIdentifierStatus_;
}

StatusTask AdvertisingIdentifierStatusProvider::GetAdvertisingIdentifierStatusAsync() {
  Utility::TaskCompletionSource<std::shared_ptr<const IAdvertisingIdentifierStatus>> completion;
  {
    std::lock_guard lock(mutex_);
    if (isGettingAdvertisingIdentifierStatus_) return taskCompletionSource_.task();
    isGettingAdvertisingIdentifierStatus_ = true;
    // Set before the request starts, since the answer may come inside that call.
    taskCompletionSource_ = completion;
  }
  try {
    RequestAdvertisingIdentifierStatus();
  } catch (...) {
    {
      std::lock_guard lock(mutex_);
      isGettingAdvertisingIdentifierStatus_ = false;
    }
    // Callers that joined in the meantime hold the same task and get the exception too.
    completion.TrySetException(std::current_exception());
  }
  return completion.task();
}

void AdvertisingIdentifierStatusProvider::OnStatusReceived(std::shared_ptr<const IAdvertisingIdentifierStatus> status) {
  Utility::TaskCompletionSource<std::shared_ptr<const IAdvertisingIdentifierStatus>> completion;
  {
    std::lock_guard lock(mutex_);
    // Copied out so that completion happens without the lock; a continuation that asks again can
    // then start a new request.
    completion = taskCompletionSource_;
    isGettingAdvertisingIdentifierStatus_ = false;
  }
  completion.TrySetResult(std::move(status));
}

}  // namespace Tessarin::Advertisements
