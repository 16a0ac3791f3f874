#pragma once

#include "engine/core/event.h"
#include "framework/advertising_id/advertising_id_info.h"
#include "framework/core/core_service_contract.h"
#include "framework/utility/task.h"

namespace Tessarin::AdvertisingId {

// The device's advertising identifier and, from the user's limit-ad-tracking choice, the
// consent status of the advertising-identifier consent.
class IAdvertisingIdService : public virtual ICoreService {
 public:
  // Raised when the cached status changes, on the thread that delivered the answer.
  virtual engine::Event<Consent::ConsentStatus>& ConsentStatusChanged() = 0;
  // Asks the platform, or joins the request that is outstanding.
  virtual Utility::Task<AdvertisingIdInfo> GetAdvertisingIdInfoAsync() = 0;
  // The cached answer's status; Unknown before the first answer.
  virtual Consent::ConsentStatus GetCachedConsentStatus() const = 0;
};

}  // namespace Tessarin::AdvertisingId
