/*
 * Plays one rewarded video for each table row through the simulated mediation SDK and checks where
 * its impression arrives: the revenue tracker, the Firebase events and the AppsFlyer recorder. The
 * scripted fill carries the row's revenue, while the remote upload switch decides whether the
 * tracker takes part. The recorder and the script are put in place before StartProvider, because
 * the provider begins its work there.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "platform/vendors/appsflyer/simulated_apps_flyer_sdk.h"
#include "tests/sdk/mediation/provider_fixture.h"

namespace {

using namespace sdk_testing;
using platform::vendors::AdRevenueData;

struct ImpressionCase {
  const char* name;
  // Dereferenced wherever tracked or reported is true, so a row that sets either flag needs a real
  // number here.
  std::optional<double> revenue;
  const char* uploadSwitch;  // "VEXTA_DISABLE_SENDING_IMPRESSION_DATA_IS"; null: absent
  bool tracked;              // reached revenue tracking
  bool reported;             // reached Firebase and AppsFlyer
};

const ImpressionCase kImpressionCases[] = {
    {"APaidImpressionGoesEverywhere", 0.02, nullptr, true, true},
    {"AnImpressionWithoutRevenueGoesNowhere", std::nullopt, nullptr, false, false},
    {"ARevenueThatIsNotANumberGoesNowhere", std::nan(""), nullptr, false, false},
    {"TheUploadSwitchKeepsItFromTrackingOnly", 0.02, "TRUE", false, true},
    {"TheUploadSwitchCountsOnlyInCapitals", 0.02, "true", true, true},
};

class ImpressionForwardingTest : public ProviderTest, public testing::WithParamInterface<ImpressionCase> {
 protected:
  // gtest builds a new fixture for each row, so the recorder starts empty; the test keeps this
  // pointer to read the recorder afterwards.
  std::shared_ptr<platform::vendors::SimulatedAppsFlyerAdRevenue> adRevenue =
      std::make_shared<platform::vendors::SimulatedAppsFlyerAdRevenue>();
};

TEST_P(ImpressionForwardingTest, AnImpressionFromTheNetworksThreadIsForwardedOnTheMainThread) {
  const ImpressionCase& c = GetParam();
  platform::vendors::AppsFlyerAdRevenue::Install(adRevenue);
  mediation->ScriptFills(IronSourceAdUnit::RewardedVideo, {IronSourceFill::Filled(c.revenue, 0.1)});
  std::map<std::string, std::string> remote;
  // A null switch must not reach the assignment, since a std::string cannot be made from a null
  // pointer; the key then stays out of the remote configuration.
  if (c.uploadSwitch) remote["VEXTA_DISABLE_SENDING_IMPRESSION_DATA_IS"] = c.uploadSwitch;
  // Ads that wait for remote configuration start with the upload switch already known.
  StartProvider({{"initialize_after_remote_config", "<true/>"}}, remote);
  driver.RunFor(1.0f);
  Provider()->ShowVideo("double_money");
  // Waits for the SDK's delivery and not for a result, so the rows that expect nothing also have a
  // delivered impression behind them; the two steps after it leave time for the forwarding.
  ASSERT_TRUE(StepUntilAnswered([&] { return !mediation->deliveredImpressions().empty(); }));
  Step(2);

  const auto* tracker = Provider()->impressionTracker();
  EXPECT_EQ(tracker->impressionList().size(), c.tracked ? 1u : 0u);
  EXPECT_DOUBLE_EQ(tracker->lifetimeRevenue(), c.tracked ? *c.revenue : 0);
  if (c.tracked) {
    const nlohmann::json& entry = tracker->impressionList().front().impression;
    // The defaults differ so that an id missing on both sides compares "" with "?" and fails.
    EXPECT_EQ(entry.value("auctionId", ""), mediation->deliveredImpressions()[0].allData.value("auctionId", "?"));
    EXPECT_EQ(entry.value("ad_mediation", ""), "IronSource");
  }

  std::vector<platform::android::AnalyticsEvent> impressions;
  for (const auto& event : device->analytics().events()) {
    if (event.name == "ad_impression") impressions.push_back(event);
  }
  // The sizes are asserted, not just expected, because the code below reads element 0 of both
  // lists.
  ASSERT_EQ(impressions.size(), c.reported ? 1u : 0u);
  ASSERT_EQ(adRevenue->revenues().size(), c.reported ? 1u : 0u);
  if (!c.reported) return;
  const auto& parameters = *impressions[0].parameters;
  EXPECT_EQ(parameters.at("ad_platform").ToString(), "\"ironSource\"");
  EXPECT_EQ(parameters.at("ad_source").ToString(), "\"simulated_network\"");
  EXPECT_EQ(parameters.at("ad_format").ToString(), "\"rewarded_video\"");
  EXPECT_EQ(parameters.at("ad_unit_name").ToString(), "\"double_money\"");
  EXPECT_EQ(parameters.at("currency").ToString(), "\"USD\"");
  EXPECT_DOUBLE_EQ(parameters.at("value").doubleValue(), *c.revenue);
  // AppsFlyer gets "Bidding" as the ad unit name, where the Firebase event above carries the
  // placement "double_money".
  EXPECT_EQ(adRevenue->revenues()[0],
            (AdRevenueData{.monetizationNetwork = "simulated_network",
                           .mediationNetwork = "IronSource",
                           .revenue = *c.revenue,
                           .currency = "USD",
                           .additionalParameters = {{"ad_format", "rewarded_video"}, {"ad_unit_name", "Bidding"}}}));
}

INSTANTIATE_TEST_SUITE_P(Impressions, ImpressionForwardingTest, testing::ValuesIn(kImpressionCases),
                         [](const testing::TestParamInfo<ImpressionCase>& info) { return std::string(info.param.name); });

}  // namespace
