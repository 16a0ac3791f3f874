#pragma once

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/lifetime.h"
#include "engine/core/time.h"
#include "platform/storage/key_value_store.h"
#include "platform/vendors/appsflyer/simulated_apps_flyer_sdk.h"
#include "platform/vendors/ironsource/simulated_iron_source_sdk.h"
#include "platform/vendors/moloco/simulated_moloco_privacy.h"
#include "sdk/facade/vexta.h"
#include "tests/framework/services/services_fixture.h"
#include "tests/support/frame_waits.h"

namespace sdk_testing {

// The SDK on a fresh phone: the framework's services from the shipped configuration, a fresh
// facade (as in a new process), the attribution SDK and Moloco as simulations the test
// scripts (attribution, mediation, Moloco), and a property list of the test's own.
class SdkTest : public services_testing::ServicesTest {
 protected:
  SdkTest() : shippedContent_(engine::Application::contentPath()) {
    Vexta::VEXTA::Reset();
    platform::vendors::AppsFlyerSdk::Install(attribution);
    platform::vendors::MolocoPrivacy::Install(moloco);
    platform::vendors::IronSourceSdk::Install(mediation);
  }
  ~SdkTest() override {
    Vexta::VEXTA::Reset();
    builtIn_.Restore();
  }

  // As a new process on the same phone and data folder: the facade's object is gone, Core, the
  // facade and the attribution SDK start afresh.
  void NewRun() {
    // Not Instance(), which would start the SDK when none runs.
    if (auto* facade = engine::FindObjectOfType<Vexta::VEXTA>()) engine::DestroyImmediate(facade->gameObject());
    Restart();
    Vexta::VEXTA::Reset();
    attribution = std::make_shared<platform::vendors::SimulatedAppsFlyerSdk>();
    platform::vendors::AppsFlyerSdk::Install(attribution);
    mediation = std::make_shared<platform::vendors::SimulatedIronSourceSdk>();
    platform::vendors::IronSourceSdk::Install(mediation);
  }

  // Ships the app's configuration and `entries` as the property list, each value as written
  // in the list's XML ("<true/>", "<real>3</real>", "<string>x</string>").
  void ShipApp(const std::map<std::string, std::string>& entries) {
    std::ifstream shipped(shippedContent_ / "Core" / "config.json",
                          std::ios::binary);
    std::stringstream config;
    config << shipped.rdbuf();
    Ship(config.str());
    ShipPropertyList(entries);
  }

  void ShipPropertyList(const std::map<std::string, std::string>& entries) {
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n";
    for (const auto& [key, value] : entries) xml += "  <key>" + key + "</key>" + value + "\n";
    xml += "</dict>\n</plist>\n";
    WriteContent("Android/AndroidConfiguration.plist", xml);
  }

  void WriteContent(const std::string& name, const std::string& text) {
    const std::filesystem::path path = content.path() / name;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
    engine::Application::SetContentPath(content.path());
  }

  // The attribution keys of a working list.
  static std::map<std::string, std::string> AttributionKeys() {
    return {{"AppsFlyer_appId", "<string>com.example.shop</string>"},
            {"AppsFlyer_devKey", "<string>dev-key-of-the-test</string>"}};
  }

  static std::string Text(const std::string& value) { return "<string>" + value + "</string>"; }
  static std::string Switch(bool on) { return on ? "<true/>" : "<false/>"; }

  // What the server holds, and when (device time after the fetch) it answers.
  void ServeRemote(std::map<std::string, std::string> parameters, bool fails = false, int delayMs = 0) {
    auto script = device->remoteConfig().script();
    script.parameters = std::move(parameters);
    script.fetchFails = fails;
    script.fetchAnswer = platform::android::AnswerScript::After(std::chrono::milliseconds(delayMs));
    device->remoteConfig().SetScript(script);
  }

  // The person in front of the phone answers the consent layer after `thinkMs`.
  void UserAnswers(platform::android::ConsentUser::Choice choice, int thinkMs = 1500) {
    auto script = device->consentPlatform().script();
    script.user = {choice, {}, std::chrono::milliseconds(thinkMs)};
    device->consentPlatform().SetScript(script);
  }

  static float Now() { return engine::Time::realtimeSinceStartup(); }

  // Steps frames, with a short pause before each for the HTTP worker, until the condition holds.
  bool StepUntilAnswered(const std::function<bool()>& condition) {
    return testing_support::StepUntilOtherThreadsAnswer(driver, condition);
  }

  // Starts the SDK on an app whose user accepts everything and runs until its ads started.
  void StartUntilAds(std::map<std::string, std::string> entries = AttributionKeys()) {
    ShipApp(entries);
    ServeRemote({{"BannerRefreshTime", "30"}});
    Vexta::VEXTA::StartVEXTA();
    ASSERT_TRUE(driver.RunUntil([] { return Vexta::VEXTA::InitializationComplete(); }, 10.0f));
    Step(2);
  }

  // The names of the analytics events sent so far.
  std::vector<std::string> AnalyticsEventNames() const {
    std::vector<std::string> names;
    for (const auto& event : device->analytics().events()) names.push_back(event.name);
    return names;
  }

  std::string StoredAdSource() const {
    return platform::KeyValueStore::Default().GetString("VEXTA_ad_source", "(none)");
  }

  std::shared_ptr<platform::vendors::SimulatedAppsFlyerSdk> attribution =
      std::make_shared<platform::vendors::SimulatedAppsFlyerSdk>();
  std::shared_ptr<platform::vendors::SimulatedIronSourceSdk> mediation =
      std::make_shared<platform::vendors::SimulatedIronSourceSdk>();
  std::shared_ptr<platform::vendors::SimulatedMolocoPrivacy> moloco =
      std::make_shared<platform::vendors::SimulatedMolocoPrivacy>();

 private:
  // The parts built into the app, put back after a test that built in its own.
  struct BuiltInParts {
    decltype(Vexta::VEXTA::mediationProvider) provider = Vexta::VEXTA::mediationProvider;
    decltype(Vexta::VEXTA::interstitialMechanismType) interstitial = Vexta::VEXTA::interstitialMechanismType;
    decltype(Vexta::VEXTA::rewardedMechanismType) rewarded = Vexta::VEXTA::rewardedMechanismType;
    decltype(Vexta::VEXTA::bannerMechanismType) banner = Vexta::VEXTA::bannerMechanismType;
    decltype(Vexta::VEXTA::testerOverlayType) tester = Vexta::VEXTA::testerOverlayType;

    void Restore() const {
      Vexta::VEXTA::mediationProvider = provider;
      Vexta::VEXTA::interstitialMechanismType = interstitial;
      Vexta::VEXTA::rewardedMechanismType = rewarded;
      Vexta::VEXTA::bannerMechanismType = banner;
      Vexta::VEXTA::testerOverlayType = tester;
    }
  };

  std::filesystem::path shippedContent_;  // the app's own content folder
  BuiltInParts builtIn_;
};

}  // namespace sdk_testing
