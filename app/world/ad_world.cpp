#include "app/world/ad_world.h"

#include "sdk/revenue/revenue_server.h"

namespace app {

std::map<std::string, std::string> AdWorld::RemoteConfiguration() {
  return {{"INTERSTITIALS_ACTIVE", "true"},   {"BANNERS_ACTIVE", "true"},          {"INTERSTITIAL_AD_TIME_INTERVAL", "45"},
          {"BannerRefreshTime", "20"},        {"YarvRewardedInterval", "3"},       {"YarvInterstitialInterval", "2"},
          {"YarvBannerInterval", "3"}};
}

AdWorld::AdWorld()
    : revenueServer_(Vexta::RevenueServer::DefaultHost),
      mediation_(platform::vendors::SimulatedIronSourceSdk::AlwaysFilling(ImpressionRevenue, LoadSeconds, ShowSeconds)) {
  platform::vendors::IronSourceSdk::Install(mediation_);
}

AdWorld::~AdWorld() { platform::vendors::IronSourceSdk::Install(nullptr); }

}  // namespace app
