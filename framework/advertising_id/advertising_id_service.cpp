/*
 * Runs the request cycle that platform classes share: GetAdvertisingIdInfoAsync opens a request,
 * the derived FetchAdvertisingIdInfo starts the platform call, and OnAdvertisingIdInfoReceived or
 * OnTimeout closes it. The platform call, the event and the completions run outside the mutex, so
 * code they reach may call back into the service.
 */
#include "framework/advertising_id/advertising_id_service.h"

#include "framework/logging/log.h"
#include "framework/utility/reflection_utility.h"

namespace Tessarin::AdvertisingId {

std::string AdvertisingIdService::ShortTypeName() const {
  const std::string full = Utility::ReflectionUtility::GetTypeFullName(typeid(*this));
  // Without a separator find_last_of returns npos, and npos + 1 wraps to 0, so the full name is
  // kept; "A.B::C" gives "C".
  return full.substr(full.find_last_of(".:") + 1);
}

Consent::ConsentStatus AdvertisingIdService::GetCachedConsentStatus() const {
  std::lock_guard lock(mutex_);
  return cachedAdvertisingIdInfo_ ? cachedAdvertisingIdInfo_->ConsentStatus : Consent::ConsentStatus::Unknown;
}

std::optional<AdvertisingIdInfo> AdvertisingIdService::cachedAdvertisingIdInfo() const {
  std::lock_guard lock(mutex_);
  return cachedAdvertisingIdInfo_;
}

bool AdvertisingIdService::awaitingNativeResponse() const {
  std::lock_guard lock(mutex_);
  return awaitingNativeResponse_;
}

Utility::Task<AdvertisingIdInfo> AdvertisingIdService::GetAdvertisingIdInfoAsync() {
  Log::InfoFormat("{0}::GetAdvertisingIdInfo", ShortTypeName());
  Utility::TaskCompletionSource<AdvertisingIdInfo> completion;
  std::uint64_t request = 0;
  {
    std::lock_guard lock(mutex_);
    if (awaitingNativeResponse_) return taskCompletionSource_.task();
    awaitingNativeResponse_ = true;
    // Stored before the fetch starts, because the answer may arrive inside that call and completes
    // the source held here.
    taskCompletionSource_ = completion;
    request = ++request_;
  }
  try {
    FetchAdvertisingIdInfo();
  } catch (...) {
    // The request never reached the platform: whoever joined it hears the error too.
    {
      std::lock_guard lock(mutex_);
      // If an answer closed this request before the throw, a newer one may be open, and its flag
      // must stay set.
      if (request_ == request) awaitingNativeResponse_ = false;
    }
    completion.TrySetException(std::current_exception());
    return completion.task();
  }
  // The timer holds the service weakly, so a pending timeout does not keep it alive.
  std::weak_ptr<AdvertisingIdService> weak = weak_from_this();
  auto timeout = Utility::RealtimeTimer::Start(RequestTimeoutSeconds, [weak, request] {
    if (auto self = weak.lock()) self->OnTimeout(request);
  });
  {
    std::lock_guard lock(mutex_);
    if (request_ == request && awaitingNativeResponse_) {
      timeout_ = timeout;
    } else {
      timeout.Cancel();  // answered inside the call
    }
  }
  return completion.task();
}

void AdvertisingIdService::OnTimeout(std::uint64_t request) {
  Utility::TaskCompletionSource<AdvertisingIdInfo> completion;
  {
    std::lock_guard lock(mutex_);
    // If timer 4 fires while request 5 is open, the numbers differ and request 5 goes on.
    if (request_ != request || !awaitingNativeResponse_) return;
    awaitingNativeResponse_ = false;
    completion = taskCompletionSource_;
  }
  Log::WarningFormat("{0}::GetAdvertisingIdInfo the platform did not answer within {1} s.", ShortTypeName(),
                     RequestTimeoutSeconds);
  completion.TrySetResult({true, std::nullopt, Consent::ConsentStatus::Unknown, TimeoutErrorMessage});
}

void AdvertisingIdService::OnAdvertisingIdInfoReceived(const AdvertisingIdInfo& info) {
  Log::InfoFormat("{0}::OnAdvertisingIdInfoReceived AdvertisingIdInfo.ConsentStatus: {1} AdvertisingIdInfo.Id: {2}",
                  ShortTypeName(), info.ConsentStatus, MaskedAdvertisingId(info.Id));
  bool changed = false;
  Utility::TaskCompletionSource<AdvertisingIdInfo> completion;
  {
    std::lock_guard lock(mutex_);
    // The first answer counts as a change whatever its status. Later only the status decides:
    // Granted after Granted leaves the cache as it is, while the waiting caller still gets the new
    // answer.
    changed = !cachedAdvertisingIdInfo_ || cachedAdvertisingIdInfo_->ConsentStatus != info.ConsentStatus;
    if (changed) cachedAdvertisingIdInfo_ = info;
    completion = taskCompletionSource_;
    awaitingNativeResponse_ = false;
    timeout_.Cancel();
    timeout_ = {};
  }
  if (changed) consentStatusChanged_.Invoke(info.ConsentStatus);
  completion.TrySetResult(info);
}

}  // namespace Tessarin::AdvertisingId
