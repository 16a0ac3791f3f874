#pragma once

#include <memory>

#include "platform/standins/revenue_server_stand_in.h"
#include "platform/vendors/ironsource/simulated_iron_source_sdk.h"

namespace app {

// The world outside the phone that the ads meet in a run of the app: the mediation network
// fills every load (the simulated mediation SDK with scripted fills), and the publisher's
// revenue server is an in-process stand-in on loopback under the SDK's own host name, which
// the SDK uploads to over https as it would to the real one. In force while it lives.
class AdWorld {
 public:
  // Every impression's revenue, USD.
  static constexpr double ImpressionRevenue = 0.012;
  // Seconds a load takes to fill, and how long a show lasts.
  static constexpr double LoadSeconds = 2.0;
  static constexpr double ShowSeconds = 5.0;

  // Starts the revenue server stand-in and installs the always-filling mediation SDK; the
  // destructor uninstalls it. Keep one at a time.
  AdWorld();
  ~AdWorld();
  AdWorld(const AdWorld&) = delete;
  AdWorld& operator=(const AdWorld&) = delete;

  // The stand-in server and the simulated mediation SDK, for tests and reports to inspect.
  platform::standins::RevenueServerStandIn& revenueServer() { return revenueServer_; }
  platform::vendors::SimulatedIronSourceSdk& mediation() { return *mediation_; }

 private:
  platform::standins::RevenueServerStandIn revenueServer_;
  std::shared_ptr<platform::vendors::SimulatedIronSourceSdk> mediation_;
};

}  // namespace app
