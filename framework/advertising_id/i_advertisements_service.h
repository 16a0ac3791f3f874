#pragma once

#include "framework/advertising_id/advertising_identifier_status_provider.h"
#include "framework/core/core_service_contract.h"

namespace Tessarin::Advertisements {

// The older way to the advertising identifier; nothing in this system asks it.
class IAdvertisementsService : public virtual ICoreService {
 public:
  // Completes with no status when there is no platform provider.
  virtual StatusTask GetAdvertisingIdentifierStatusAsync() = 0;
};

}  // namespace Tessarin::Advertisements
