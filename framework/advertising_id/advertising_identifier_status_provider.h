#pragma once

#include <memory>
#include <mutex>

#include "framework/advertising_id/advertising_identifier_status.h"
#include "framework/utility/task_completion_source.h"

namespace Tessarin::Advertisements {

using StatusTask = Utility::Task<std::shared_ptr<const IAdvertisingIdentifierStatus>>;

// One platform request for the identifier at a time; callers that come while it runs share
// its answer. Answers may arrive on any thread.
class AdvertisingIdentifierStatusProvider : public std::enable_shared_from_this<AdvertisingIdentifierStatusProvider> {
 public:
  virtual ~AdvertisingIdentifierStatusProvider() = default;

  // The status from the platform: a new request, or the running one's task.
  StatusTask GetAdvertisingIdentifierStatusAsync();
  // Completes the outstanding request.
  void OnStatusReceived(std::shared_ptr<const IAdvertisingIdentifierStatus> status);
  bool isGettingAdvertisingIdentifierStatus() const;

 protected:
  virtual void RequestAdvertisingIdentifierStatus() = 0;

 private:
  mutable std::mutex mutex_;
  bool isGettingAdvertisingIdentifierStatus_ = false;
  Utility::TaskCompletionSource<std::shared_ptr<const IAdvertisingIdentifierStatus>> taskCompletionSource_;
};

}  // namespace Tessarin::Advertisements
