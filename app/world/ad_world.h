#pragma once

#include <filesystem>
#include <memory>

#include "platform/stand_ins/revenue_server_stand_in.h"
#include "platform/vendors/ironsource/simulated_iron_source_sdk.h"

namespace app {

// The world outside the phone that the ads meet in a run of the app: the mediation network
// fills every load (the simulated mediation SDK with scripted fills), and the publisher's
// revenue server is an in-process stand-in on loopback, which the SDK uploads to over https,
// trusting its certificate. In force while it lives; the SDK's own settings come back after.
class AdWorld {
 public:
  // Every impression's revenue, USD.
  static constexpr double ImpressionRevenue = 0.012;
  static constexpr double LoadSeconds = 2.0;
  static constexpr double ShowSeconds = 5.0;

  // The stand-in's certificate goes to `folder`.
  explicit AdWorld(const std::filesystem::path& folder);
  ~AdWorld();
  AdWorld(const AdWorld&) = delete;
  AdWorld& operator=(const AdWorld&) = delete;

  platform::RevenueServerStandIn& revenueServer() { return revenueServer_; }
  platform::vendors::SimulatedIronSourceSdk& mediation() { return *mediation_; }

 private:
  platform::RevenueServerStandIn revenueServer_;
  std::shared_ptr<platform::vendors::SimulatedIronSourceSdk> mediation_;
};

}  // namespace app
