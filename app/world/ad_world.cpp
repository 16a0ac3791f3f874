#include "app/world/ad_world.h"

#include "sdk/revenue/ad_impression_tracker.h"

namespace app {

AdWorld::AdWorld(const std::filesystem::path& folder)
    : revenueServer_(folder),
      mediation_(platform::vendors::SimulatedIronSourceSdk::AlwaysFilling(ImpressionRevenue, LoadSeconds, ShowSeconds)) {
  platform::vendors::IronSourceSdk::Install(mediation_);
  Vexta::AdImpressionTracker::server.baseAddress = revenueServer_.baseAddress();
  Vexta::AdImpressionTracker::server.trustedCertificates = revenueServer_.certificatePath();
}

AdWorld::~AdWorld() {
  Vexta::AdImpressionTracker::server = {};
  platform::vendors::IronSourceSdk::Install(nullptr);
}

}  // namespace app
