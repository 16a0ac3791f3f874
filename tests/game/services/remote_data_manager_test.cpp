/*
 * Checks how remote parameters get from the simulated phone's remote configuration to the game's
 * typed readers. Each test scripts the device with Serve, then starts the core or takes the
 * services away, and then runs frames so that a fetch has time to finish. Raw text and typed value
 * are read side by side: a parameter that is not there is an empty string in the first and a
 * default in the second.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/services/remote_data.h"
#include "game/services/remote_data_manager.h"
#include "platform/android/device/remote_config_bridge.h"
#include "tests/game/support/game_services_fixture.h"
#include "tests/game/support/no_framework_services.h"

namespace {

using Halvork::RemoteData;
using Halvork::RemoteDataManager;

// The remote configuration fetched after the core start, as the shipped configuration does.
class RemoteDataManagerTest : public game_testing::GameServicesTest {
 protected:
  RemoteDataManagerTest() {
    Ship(services_testing::ConsentConfig(false, R"("servicesFacade": {
        "remoteConfigHandlerTypeName": "Tessarin.Firebase.FirebaseRemoteConfigHandler",
        "waitForRemoteConfig": false})"));
  }

  // Changes a copy of the device's script and hands it back, so settings other than these two stay
  // as they were.
  void Serve(Tessarin::Firebase::RemoteParameters parameters, bool fetchFails = false) {
    auto script = device->remoteConfig().script();
    script.parameters = std::move(parameters);
    script.fetchFails = fetchFails;
    device->remoteConfig().SetScript(script);
  }
};

TEST_F(RemoteDataManagerTest, ParametersAreReadFromTheRemoteConfigurationOnceItHasLoaded) {
  Serve({{RemoteData::kInterstitialsActiveKey, "TRUE"},
         {RemoteData::kTimeIntervalKey, " 45 "},
         {RemoteData::kFirstPlacementKey, "three"}});
  ASSERT_TRUE(StartCore()) << Core::staticSetUpError();
  EXPECT_EQ(RemoteDataManager::GetRemoteParameter(RemoteData::kInterstitialsActiveKey), "") << "not fetched yet";
  EXPECT_FALSE(RemoteData::INTERSTITIALS_ACTIVE());
  EXPECT_EQ(RemoteData::INTERSTITIAL_AD_TIME_INTERVAL(), 60);

  driver.RunFor(0.5f);
  EXPECT_EQ(RemoteDataManager::GetRemoteParameter(RemoteData::kInterstitialsActiveKey), "TRUE");
  EXPECT_EQ(RemoteDataManager::GetRemoteParameter("NOT_SERVED"), "");
  EXPECT_TRUE(RemoteData::INTERSTITIALS_ACTIVE());
  EXPECT_EQ(RemoteData::INTERSTITIAL_AD_TIME_INTERVAL(), 45);
  // "three" was served but is no whole number, so the default 1 stands, while " 45 " above is
  // trimmed and parsed.
  EXPECT_EQ(RemoteData::SHOW_FIRST_INT_AT_PLACEMENT(), 1);
  EXPECT_FALSE(RemoteData::BANNERS_ACTIVE());
}

TEST_F(RemoteDataManagerTest, AFailedFetchLeavesEveryParameterAtItsDefault) {
  // The served "true" is the opposite of the flag's default, so a value that got past the failed
  // fetch would show.
  Serve({{RemoteData::kBannersActiveKey, "true"}}, true);
  ASSERT_TRUE(StartCore()) << Core::staticSetUpError();
  driver.RunFor(0.5f);
  EXPECT_EQ(RemoteDataManager::GetRemoteParameter(RemoteData::kBannersActiveKey), "");
  EXPECT_FALSE(RemoteData::BANNERS_ACTIVE());
}

TEST_F(RemoteDataManagerTest, WithNoRemoteConfigurationServiceEveryParameterIsEmpty) {
  Serve({{RemoteData::kBannersActiveKey, "true"}});
  // Lives until the test ends and then puts the previous type registry back.
  game_testing::NoFrameworkServices noServices;
  driver.RunFor(0.5f);
  EXPECT_EQ(RemoteDataManager::GetRemoteParameter(RemoteData::kBannersActiveKey), "");
  EXPECT_FALSE(RemoteData::BANNERS_ACTIVE());
}

}  // namespace
