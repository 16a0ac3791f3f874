#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/headless/sdk_start_report.h"
#include "game/services/vexta_ads_facade.h"
#include "game/game_app.h"
#include "game/level/game_play_manager.h"
#include "platform/standins/ad_server_stand_in.h"
#include "sdk/facade/vexta.h"
#include "tests/framework/services/services_fixture.h"

namespace {

// The game booted as the headless runner boots it, on the shipped content and a fresh phone.
class SdkStartReportTest : public services_testing::ServicesTest {
 protected:
  SdkStartReportTest() {
    Vexta::VEXTA::Reset();
    Halvork::IAdsFacade::Bind(ads);
  }
  ~SdkStartReportTest() override {
    Halvork::IAdsFacade::Bind(nullptr);
    Vexta::VEXTA::Reset();
  }

  std::shared_ptr<Halvork::IAdsFacade> ads = std::make_shared<Halvork::VextaAdsFacade>();
  // The runner's ad server, so the cross-promotion queue's fetch is answered as in the run
  // rather than failing after its retries within the test's seconds.
  platform::standins::AdServerStandIn adServer;
};

TEST_F(SdkStartReportTest, TheRunnersGameStartsTheSdkAndItsStepsComeInOrder) {
  auto remote = device->remoteConfig().script();
  remote.parameters = {{"BannerRefreshTime", "20"}};
  remote.fetchAnswer = platform::android::AnswerScript::After(std::chrono::seconds(2));
  device->remoteConfig().SetScript(remote);

  StartGame(engine, GamePlayManager::kHomeScene);
  headless::SdkStartReport report(nullptr);
  driver.RunFor(8.0f);

  std::vector<std::string> steps;
  for (const std::string& line : report.lines()) steps.push_back(line.substr(0, line.rfind(" (")));
  EXPECT_EQ(steps, (std::vector<std::string>{"sdk: core initialized", "sdk: consent decided: attribution Granted",
                                             "sdk: remote configuration loaded", "sdk: attribution result: organic",
                                             "sdk: ads started"}));
  ASSERT_TRUE(Vexta::VEXTA::Instance());
  EXPECT_TRUE(Vexta::VEXTA::InitializationComplete());
  EXPECT_EQ(log.Count(engine::LogType::Error) + log.Count(engine::LogType::Exception), 0);
}

}  // namespace
