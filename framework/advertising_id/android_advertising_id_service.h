#pragma once

#include "framework/advertising_id/advertising_id_service.h"

namespace Tessarin::AdvertisingId {

// Reads the identifier through the publisher's Java class for the Google advertising
// identifier; its listener (AndroidAdvertisingIdNativeProxy) delivers the answer.
class AndroidAdvertisingIdService final : public AdvertisingIdService {
 public:
  static constexpr const char* JavaClassName = "com.tessarin.gaid.GoogleAdvertisingId";

 protected:
  void FetchAdvertisingIdInfo() override;
};

}  // namespace Tessarin::AdvertisingId
