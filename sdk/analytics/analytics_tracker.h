#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "engine/core/behaviour.h"
#include "sdk/analytics/ad_type.h"

namespace platform {
class HttpClient;
}

namespace Vexta {

// Turns ad results into analytics events of the Firebase service: displays, fills, failures
// (only once a connectivity probe shows a network) and a once-only event for phones. A
// component on the SDK's child object "AnalyticsTracker". Without the Firebase service nothing
// is sent. Main thread.
class AnalyticsTracker final : public engine::Behaviour {
 public:
  static constexpr const char* ObjectName = "AnalyticsTracker";
  static constexpr const char* AdEvent = "ad";
  static constexpr const char* AdVideoEvent = "ad_video";
  static constexpr const char* AdFillEvent = "ad_fill";
  static constexpr const char* AdFailEvent = "ad_fail";
  static constexpr const char* NoTabletEvent = "no_tablet";
  static constexpr const char* AdTypeParameter = "ad_type";
  static constexpr const char* AdLocationParameter = "ad_location";
  static constexpr const char* NoInternetWarning = "No internet connection";
  // A diagonal of this many inches or more is a tablet.
  static constexpr double TabletDiagonalInches = 7.0;

  // The fixed public web page whose plain GET shows that the device is online.
  static inline std::string connectivityProbeUrl = "https://www.example.com/";
  // The probe gives up after this long, as a network error.
  static inline std::chrono::milliseconds connectivityProbeTimeout{10000};

  // A tracker that waits for Initialize.
  AnalyticsTracker();
  ~AnalyticsTracker() override;

  // "ad" with the type and placement; for a rewarded ad also "ad_video". Nothing for a banner.
  void TrackDisplay(AdType adType, const std::string& placement);
  // "ad_fill" with the type. Nothing for a banner.
  void TrackFill(AdType adType);
  // Starts the failure sequence. Nothing for a banner.
  void TrackAdFail(AdType adType, const std::string& placement);
  // The failure sequence: at the end of the frame the probe; with a network "ad_fail" with the
  // type and placement, without one only the warning "No internet connection".
  engine::Coroutine TrackAdFailSequence(AdType adType, std::string placement);
  // On a phone (not a tablet), the once-only "no_tablet".
  void TrackNoTablet();

  // Whether the default display is 7 inches or more across; any failure of the Java side
  // counts as not a tablet.
  static bool IsTablet();

 private:
  std::unique_ptr<platform::HttpClient> probeClient_;  // made on the first probe
};

}  // namespace Vexta
