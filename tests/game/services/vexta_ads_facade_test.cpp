/*
 * Runs the ad manager against the real SDK facade instead of a scripted one, with no mediation
 * network to supply ads. Adding the manager starts the SDK, the driver runs frames until it has
 * initialized, and both kinds of ad are then requested and must fail through their callbacks.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "game/services/ad_manager.h"
#include "game/services/ad_placements.h"
#include "game/services/vexta_ads_facade.h"
#include "sdk/facade/vexta.h"
#include "tests/framework/services/services_fixture.h"
#include "tests/game/support/fake_remote_parameters.h"

namespace {

using Halvork::AdManager;
using Vexta::VEXTA;

// The ad manager on the ads SDK itself, over the framework's shipped services on a fresh phone.
class VextaAdsFacadeTest : public services_testing::ServicesTest {
 protected:
  // The SDK instance and the bound facade are static, so both are replaced before the test and
  // cleared again in the destructor.
  VextaAdsFacadeTest() {
    VEXTA::Reset();
    Halvork::IAdsFacade::Bind(std::make_shared<Halvork::VextaAdsFacade>());
  }
  ~VextaAdsFacadeTest() override {
    Halvork::IAdsFacade::Bind(nullptr);
    VEXTA::Reset();
  }
  game_testing::RemoteParametersScope remote;
};

TEST_F(VextaAdsFacadeTest, TheAdManagerStartsTheSdkAndNothingFillsWithoutAMediationNetwork) {
  AdManager& ads = *engine::GameObject::Create("AdManager")->AddComponent<AdManager>();
  // No frame runs after AddComponent, so the SDK must already exist when it returns.
  ASSERT_NE(VEXTA::Instance(), nullptr);
  EXPECT_TRUE(Core::IsInitialized()) << Core::staticSetUpError();
  ASSERT_TRUE(driver.RunUntil([] { return VEXTA::InitializationComplete(); }, 10.0f));

  std::vector<std::string> ran;
  ads.ShowRewarded(Halvork::AdPlacements::PiggyFill, [&] { ran.push_back("finished"); },
                   [&] { ran.push_back("skipped"); }, [&] { ran.push_back("failed"); });
  ads.ShowInterstitial(Halvork::AdPlacements::Interstitial, [&] { ran.push_back("closed"); },
                       [&] { ran.push_back("interstitial failed"); });
  // No frame runs between the requests and this check, so each failure must be raised inside its
  // own Show call. The exact list also rules out a second callback.
  EXPECT_EQ(ran, (std::vector<std::string>{"failed", "interstitial failed"}));
  EXPECT_EQ(log.Count(engine::LogType::Error) + log.Count(engine::LogType::Exception), 0);
}

}  // namespace
