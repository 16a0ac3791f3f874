/*
 * Checks the simulated attribution SDK and its ad revenue connector: when conversion data arrives,
 * which calls are refused, and what is recorded. The simulation is installed behind the static
 * Current() accessor, scripted with an answer, then initialized and started in that order. Time
 * moves only as the tests run the engine's driver, so delays are compared in engine seconds.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/vendors/appsflyer/simulated_apps_flyer_sdk.h"
#include "tests/support/engine_fixture.h"

namespace {

using namespace platform::vendors;

// Keeps the conversion callbacks as text with a "success " or "fail " prefix and ignores the
// app-open ones.
class Listener final : public AppsFlyerConversionListener {
 public:
  void onConversionDataSuccess(const std::string& data) override { heard.push_back("success " + data); }
  void onConversionDataFail(const std::string& error) override { heard.push_back("fail " + error); }
  void onAppOpenAttribution(const std::string&) override {}
  void onAppOpenAttributionFailure(const std::string&) override {}
  std::vector<std::string> heard;
};

class AppsFlyerSdkTest : public testing_support::EngineTest {
 protected:
  // The members below already have their values here, as default initializers run before the
  // constructor's body.
  AppsFlyerSdkTest() { AppsFlyerSdk::Install(sdk); }
  std::shared_ptr<SimulatedAppsFlyerSdk> sdk = std::make_shared<SimulatedAppsFlyerSdk>();
  std::shared_ptr<Listener> listener = std::make_shared<Listener>();
};

TEST_F(AppsFlyerSdkTest, TheConversionDataArrivesOnceAfterTheFirstStartAndItsDelay) {
  // The answer is due 0.5 s after the start: nothing may be heard at 0.45 s, and it must be there
  // by 1.45 s.
  sdk->ScriptConversion(ConversionAnswer::NonOrganic("springfield_ads", "spring_sale", 0.5));
  AppsFlyerSdk::Current().initSDK("dev-key", "com.example.shop", listener);
  AppsFlyerSdk::Current().startSDK();
  AppsFlyerSdk::Current().startSDK();
  driver.RunFor(0.45f);
  EXPECT_TRUE(listener->heard.empty());
  driver.RunFor(1.0f);
  ASSERT_EQ(listener->heard.size(), 1u);
  // Both starts count, though the conversion data came only once.
  EXPECT_EQ(sdk->startCount(), 2);
  // Cuts off the eight characters of "success " that the listener put before the JSON.
  const auto data = AppsFlyerSdk::CallbackStringToDictionary(listener->heard[0].substr(8));
  EXPECT_EQ(data.at("af_status"), "Non-organic");
  EXPECT_EQ(data.at("media_source"), "springfield_ads");
}

TEST_F(AppsFlyerSdkTest, WhatTheSdkWouldRefuseIsRefusedAndRecorded) {
  AppsFlyerSdk& attribution = AppsFlyerSdk::Current();
  attribution.startSDK();
  attribution.initSDK("", "com.example.shop", listener);
  attribution.startSDK();
  attribution.sendEvent("ad_revenue_over_1", {});
  attribution.initSDK("dev-key", "com.example.shop", listener);
  attribution.anonymizeUser(true);
  attribution.startSDK();
  attribution.sendEvent("ad_revenue_over_1", {{"af_revenue", "1"}});
  // The record holds refused calls too, in the order they were made.
  EXPECT_EQ(sdk->calls(), (std::vector<std::string>{"startSDK", "initSDK", "startSDK", "sendEvent", "initSDK",
                                                    "anonymizeUser", "startSDK", "sendEvent"}));
  EXPECT_EQ(sdk->startCount(), 1);
  ASSERT_EQ(sdk->events().size(), 1u);
  EXPECT_EQ(sdk->events()[0].values.at("af_revenue"), "1");
  EXPECT_TRUE(sdk->isAnonymized());
  // The four are the start before any init, the init with an empty key, the start after that
  // failed init, and the event sent before a start had succeeded.
  EXPECT_EQ(log.Count(engine::LogType::Warning, "Attribution SDK: "), 4);
}

TEST_F(AppsFlyerSdkTest, NoAnswerOrAListenerThatIsGoneHearsNothing) {
  for (const ConversionAnswer& answer : {ConversionAnswer::NoAnswer(), ConversionAnswer::Organic(0.1)}) {
    auto fresh = std::make_shared<SimulatedAppsFlyerSdk>();
    AppsFlyerSdk::Install(fresh);
    fresh->ScriptConversion(answer);
    auto gone = std::make_shared<Listener>();
    fresh->initSDK("dev-key", "com.example.shop", gone);
    fresh->startSDK();
    // Drops the test's listener before the organic answer is due at 0.1 s. The answer still counts
    // as given, and the run has to get through without the listener.
    gone.reset();
    driver.RunFor(1.0f);
    EXPECT_EQ(fresh->conversionAnswersGiven(), answer.kind == ConversionAnswer::Kind::Never ? 0 : 1);
  }
  // Valid JSON that is not an object is rejected with the same exception as broken JSON.
  EXPECT_THROW(AppsFlyerSdk::CallbackStringToDictionary("[\"not\", \"an object\"]"), std::invalid_argument);
  EXPECT_THROW(AppsFlyerSdk::CallbackStringToDictionary("{broken"), std::invalid_argument);
}

TEST_F(AppsFlyerSdkTest, AdRevenueCountsOnlyOnceTheConnectorIsStarted) {
  auto revenue = std::make_shared<SimulatedAppsFlyerAdRevenue>();
  AppsFlyerAdRevenue::Install(revenue);
  const AdRevenueData impression{"unity_ads", "IronSource", 0.02, "USD", {{"ad_format", "banner"}}};
  AppsFlyerAdRevenue::Current().logAdRevenue(impression);
  AppsFlyerAdRevenue::Current().start();
  AppsFlyerAdRevenue::Current().logAdRevenue(impression);
  // The same impression was logged before and after start(), and only the later one is kept.
  EXPECT_EQ(revenue->revenues(), std::vector<AdRevenueData>{impression});
}

}  // namespace
