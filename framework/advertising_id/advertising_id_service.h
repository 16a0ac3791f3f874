#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "framework/advertising_id/i_advertising_id_service.h"
#include "framework/core/core_service.h"
#include "framework/utility/realtime_timer.h"
#include "framework/utility/task_completion_source.h"

namespace Tessarin::AdvertisingId {

// One platform request at a time, a cache of the last answer whose status changed, and an
// event when that status changes. Answers arrive on the platform's thread; the request, the
// cache and the completion are guarded, so any thread may ask and read. A request the platform
// does not answer within RequestTimeoutSeconds completes as supported, without an identifier,
// with status Unknown and the error "timeout"; the cache stays as it was and the next call
// asks again.
class AdvertisingIdService : public CoreService,
                             public virtual IAdvertisingIdService,
                             public std::enable_shared_from_this<AdvertisingIdService> {
 public:
  static constexpr double RequestTimeoutSeconds = 10.0;
  static constexpr const char* TimeoutErrorMessage = "timeout";

  engine::Event<Consent::ConsentStatus>& ConsentStatusChanged() override { return consentStatusChanged_; }
  Utility::Task<AdvertisingIdInfo> GetAdvertisingIdInfoAsync() override;
  Consent::ConsentStatus GetCachedConsentStatus() const override;

  // The last answer kept (none before the first; a time-out leaves it as it was) and whether a
  // platform request runs; any thread.
  std::optional<AdvertisingIdInfo> cachedAdvertisingIdInfo() const;
  bool awaitingNativeResponse() const;

  // The platform's answer, on the thread that delivers it.
  void OnAdvertisingIdInfoReceived(const AdvertisingIdInfo& info);

 protected:
  // Starts one platform request.
  virtual void FetchAdvertisingIdInfo() = 0;
  // The class's short name, for log lines.
  std::string ShortTypeName() const;

  void InitializeService() override {}
  void DeinitializeService() override {}

 private:
  void OnTimeout(std::uint64_t request);

  mutable std::mutex mutex_;
  bool awaitingNativeResponse_ = false;
  Utility::TaskCompletionSource<AdvertisingIdInfo> taskCompletionSource_;  // kept after it completes
  std::optional<AdvertisingIdInfo> cachedAdvertisingIdInfo_;
  std::uint64_t request_ = 0;
  Utility::RealtimeTimer::Handle timeout_;

  engine::Event<Consent::ConsentStatus> consentStatusChanged_;
};

}  // namespace Tessarin::AdvertisingId
