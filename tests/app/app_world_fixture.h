#pragma once

#include <memory>

#include "app/run_remote_configuration.h"
#include "app/world/ad_world.h"
#include "crosspromo/service/cross_promo_service.h"
#include "game/services/ads_facade.h"
#include "platform/standins/ad_server_stand_in.h"
#include "sdk/facade/vexta.h"
#include "tests/framework/services/services_fixture.h"
#include "tests/support/frame_waits.h"

namespace app_testing {

// The game booted as the desktop game and the headless runner boot it: a fresh phone with
// the shipped configuration, the run's remote configuration, the ad server's and the revenue
// server's stand-ins, the simulated mediation network that fills every load, and a fresh SDK
// (as in a new process). The test binds the game's ads facade.
class AppWorldTest : public services_testing::ServicesTest {
 protected:
  AppWorldTest() { ServeRunRemoteConfiguration(*device); }
  ~AppWorldTest() override {
    Halvork::IAdsFacade::Bind(nullptr);
    Vexta::VEXTA::Reset();
  }

  // Steps frames until the cross-promotion service has a banner, an interstitial and a
  // rewarded ad ready (the ad server answered and their files arrived over loopback, which
  // takes wall-clock time); false when that takes longer than 20 s of it.
  bool WaitForCrossPromotionAds() {
    using Tessarin::CrossPromo::AdUnit;
    return testing_support::StepUntilOtherThreadsAnswer(driver, [] {
      const auto service = Core::GetService<Tessarin::CrossPromo::CrossPromoService>();
      return service && service->IsAdAvailable(AdUnit::Banner) && service->IsAdAvailable(AdUnit::Interstitial) &&
             service->IsAdAvailable(AdUnit::Rewarded);
    });
  }

  // Before anything follows the SDK's events.
  struct FreshSdk {
    FreshSdk() { Vexta::VEXTA::Reset(); }
  } freshSdk;
  app::AdWorld world;
  platform::standins::AdServerStandIn adServer;
};

}  // namespace app_testing
