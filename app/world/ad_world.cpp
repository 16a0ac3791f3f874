/*
 * Installs the simulated mediation SDK once both members are built, and uninstalls it before
 * either of them is destroyed.
 */
#include "app/world/ad_world.h"

#include "sdk/revenue/revenue_server.h"

namespace app {

AdWorld::AdWorld()
    : revenueServer_(Vexta::RevenueServer::DefaultHost),
      mediation_(platform::vendors::SimulatedIronSourceSdk::AlwaysFilling(ImpressionRevenue, LoadSeconds, ShowSeconds)) {
  platform::vendors::IronSourceSdk::Install(mediation_);
}

AdWorld::~AdWorld() { platform::vendors::IronSourceSdk::Install(nullptr); }

}  // namespace app
