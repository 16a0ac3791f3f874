#pragma once

#include <optional>
#include <string>
#include <vector>

namespace Tessarin::CrossPromo::Yarv {

// The body of "api/queue": who asks, from which region and language, for which units.
struct QueuePayload {
  std::string idfa;                 // the advertising identifier, or the zero identifier
  std::optional<std::string> idfv;  // absent on this platform: written as null
  std::string appId;
  std::string regionCode;      // two-letter ISO region of the device
  std::string deviceLanguage;  // two-letter ISO language of the device
  std::vector<std::string> adUnits;  // "banner", "video", "interstitial", "rewarded", in this order

  template <class L>
  static void JsonFields(L& f) {
    f.Field("idfa", &QueuePayload::idfa);
    f.Field("idfv", &QueuePayload::idfv);
    f.Field("appId", &QueuePayload::appId).Alias("app_id");
    f.Field("regionCode", &QueuePayload::regionCode).Alias("device_region");
    f.Field("deviceLanguage", &QueuePayload::deviceLanguage).Alias("device_language");
    f.Field("adUnits", &QueuePayload::adUnits).Alias("ad_units");
  }
};

}  // namespace Tessarin::CrossPromo::Yarv
