#pragma once

#include <optional>
#include <string>

namespace Tessarin::CrossPromo::Yarv {

// Who sends a request to the ad server.
struct PayloadBase {
  std::string idfa;
  std::optional<std::string> idfv;  // absent on this platform: written as null
  std::string appId;

  template <class L>
  static void JsonFields(L& f) {
    f.Field("idfa", &PayloadBase::idfa).Alias("tracking_idfa");
    f.Field("idfv", &PayloadBase::idfv).Alias("tracking_idfv");
    f.Field("appId", &PayloadBase::appId).Alias("app_id");
  }
};

// The body of "api/event": one event ("display") of an ad of a promoted app.
struct EventPayload : PayloadBase {
  std::string eventType;
  std::string adUnitType;
  std::string promotedAppName;
  std::string promotedAppId;
  std::string promotedAppType;
  std::string clickTrackingUrl;
  std::string assetUrl;

  template <class L>
  static void JsonFields(L& f) {
    f.template Base<PayloadBase>();
    f.Field("eventType", &EventPayload::eventType).Alias("event_type");
    f.Field("adUnitType", &EventPayload::adUnitType).Alias("placement_name");
    f.Field("promotedAppName", &EventPayload::promotedAppName).Alias("promoted_app_name");
    f.Field("promotedAppId", &EventPayload::promotedAppId).Alias("promoted_app_id");
    f.Field("promotedAppType", &EventPayload::promotedAppType).Alias("promoted_app_type");
    f.Field("clickTrackingUrl", &EventPayload::clickTrackingUrl).Alias("url");
    f.Field("assetUrl", &EventPayload::assetUrl).Alias("asset");
  }
};

}  // namespace Tessarin::CrossPromo::Yarv
