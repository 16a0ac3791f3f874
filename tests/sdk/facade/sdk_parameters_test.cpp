/*
 * Checks where a parameter's text comes from, the shipped property list, the remote configuration
 * or a default, and how that text then reads as a switch or a number. Local and remote values have
 * to be in place before the facade starts. One test waits for the remote values, one reads before
 * they arrive and one starts without the list. The last test calls the text rules directly, with
 * no SDK running.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "framework/firebase/i_firebase_remote_config_service.h"
#include "sdk/facade/sdk_parameters.h"
#include "sdk/facade/vexta.h"
#include "tests/sdk/sdk_fixture.h"

namespace {

using namespace Vexta;
namespace P = Vexta::SdkParameters;

class SdkParametersTest : public sdk_testing::SdkTest {};

// Every key as the SDK reads it once the remote configuration has loaded: the local list, the
// remote values (an empty remote value counts as none) and what the key reads as.
TEST_F(SdkParametersTest, EachKeyIsReadFromItsPlaceWithItsDefault) {
  struct Row {
    SdkParameter parameter;
    std::optional<std::string> local;   // as written in the property list
    std::optional<std::string> remote;
    std::string read;
    // Kept apart from `read` because each parameter has its own switch rule: "true" turns
    // UseCustomUserId on but leaves InitializeAfterRemoteConfig off.
    bool on;
  };
  // Which place counts depends on the key. AppId keeps its local text although a remote one
  // exists, and BannerRefreshTime takes the remote 30 over the local 25.
  // CpInterstitialPossibleFirst falls back to its local value because the remote one is empty.
  // FbTrackingAdImpression ignores its local true and gives the default FALSE.
  const Row rows[] = {
      {P::AppId, "<string>shop-app</string>", "remote-app", "shop-app", false},
      {P::AppsFlyerDevKey, std::nullopt, "remote-key", "", false},
      {P::UseCustomUserId, "<string>true</string>", std::nullopt, "true", true},
      {P::InitializeAfterRemoteConfig, "<string>true</string>", std::nullopt, "true", false},
      {P::WaitForDeeplink, "<true/>", "FALSE", "TRUE", true},
      {P::DeeplinkWaitTime, std::nullopt, std::nullopt, "6", false},
      {P::DeeplingWaitTime, "<real>2.50</real>", std::nullopt, "2.5", false},
      {P::ManualInterstitialCaching, std::nullopt, "TRUE", "FALSE", false},
      {P::TesterGuiOn, "<true/>", "true", "true", false},
      {P::ShowIdfaPopup, "<string>false</string>", std::nullopt, "false", false},
      {P::CpRewardedPossibleFirst, std::nullopt, std::nullopt, "FALSE", false},
      {P::CpInterstitialPossibleFirst, "<true/>", "", "TRUE", true},
      {P::YarvInterstitialInterval, std::nullopt, std::nullopt, "0", false},
      {P::YarvInterstitialMaxNumber, std::nullopt, std::nullopt, "-1", false},
      {P::BannerRefreshTime, "<integer>25</integer>", "30", "30", false},
      {P::YarvBannerInterval, "<integer>2</integer>", std::nullopt, "2", false},
      {P::IsTestSuiteOn, std::nullopt, "True", "True", true},
      {P::CustomSegmentName1, std::nullopt, "tier", "tier", false},
      {P::CustomSegmentValue1, "<string>gold</string>", std::nullopt, "gold", false},
      {P::DisableSendingImpressionDataIS, std::nullopt, "true", "true", false},
      {P::FbTrackingAdImpression, "<true/>", std::nullopt, "FALSE", false},
      {P::AfTrackingImpression, std::nullopt, "tRuE", "tRuE", true},
      {P::AfRevenueWhitelist, "<string>local-source</string>", "a, b", "a, b", false},
      {P::FbRevenueBlacklist, std::nullopt, std::nullopt, "", false},
      {P::AfQdOneTimeOptOut, "<true/>", std::nullopt, "FALSE", false},
  };
  // All rows are merged into one local list and one remote set, so a single start serves the whole
  // table. A key may therefore stand in one row only, or the later row would overwrite the earlier
  // one's values.
  std::map<std::string, std::string> local;
  Tessarin::Firebase::RemoteParameters remote;
  for (const Row& row : rows) {
    // A row without a value leaves the key out altogether, which is a different case from an empty
    // text.
    if (row.local) local[std::string(row.parameter.key)] = *row.local;
    if (row.remote) remote[std::string(row.parameter.key)] = *row.remote;
  }
  ShipApp(local);
  ServeRemote(remote);
  VEXTA::StartVEXTA();
  const auto service = Core::GetService<Tessarin::Firebase::IFirebaseRemoteConfigService>();
  ASSERT_TRUE(service);
  // Reading sooner would give local values and defaults even for keys with a remote value, as the
  // next test shows.
  ASSERT_TRUE(driver.RunUntil([&] { return service->IsRemoteConfigLoaded(); }, 5.0f));

  for (const Row& row : rows) {
    EXPECT_EQ(VEXTA::Read(row.parameter), row.read) << row.parameter.key;
    EXPECT_EQ(VEXTA::IsOn(row.parameter), row.on) << row.parameter.key;
  }
}

TEST_F(SdkParametersTest, BeforeTheRemoteConfigurationLoadsOnlyLocalValuesAreRead) {
  ShipApp({{"BannerRefreshTime", "<integer>25</integer>"}, {"FB_TRACKING_IMPRESSION", "<true/>"}});
  ServeRemote({{"BannerRefreshTime", "30"}, {"FB_TRACKING_IMPRESSION", "TRUE"}}, false, 60000);
  VEXTA::StartVEXTA();
  // The remote values do not arrive within these steps, so the local 25 stands and the remote 30
  // is not seen.
  Step(3);
  EXPECT_EQ(VEXTA::GetParameter("BannerRefreshTime"), "25");
  EXPECT_EQ(VEXTA::GetRemoteParameter("BannerRefreshTime"), "");
  // The local true does not turn this switch on, and the remote TRUE has not loaded yet.
  EXPECT_FALSE(VEXTA::IsOn(P::FbTrackingImpression));
}

TEST_F(SdkParametersTest, WithoutThePropertyListEveryLocalValueIsEmpty) {
  ShipApp({});
  // Removed after shipping, so the rest of the app's content stays in place, and before the start,
  // which reads the list.
  std::filesystem::remove(content.path() / "Android" / "AndroidConfiguration.plist");
  VEXTA::StartVEXTA();
  EXPECT_EQ(VEXTA::GetLocalParameter("appId"), "");
  // With no local and no remote text the default 20 is used, whereas GetLocalParameter above gives
  // the bare empty text.
  EXPECT_EQ(VEXTA::Read(P::BannerRefreshTime), "20");
  EXPECT_TRUE(log.Contains("the property list 'Android/AndroidConfiguration' is missing"));
}

TEST(SdkParameterTextTest, SwitchesAndNumbersReadAsTheirRulesSay) {
  // ExactlyTrue minds the case of the letters. TrueAnyCase does not, but a leading space still
  // makes it off. OnUnlessFalse is on even for an empty text, and NotASwitch stays off for "TRUE".
  EXPECT_TRUE(IsSwitchOn(SwitchRule::ExactlyTrue, "TRUE"));
  EXPECT_FALSE(IsSwitchOn(SwitchRule::ExactlyTrue, "True"));
  EXPECT_TRUE(IsSwitchOn(SwitchRule::TrueAnyCase, "tRUe"));
  EXPECT_FALSE(IsSwitchOn(SwitchRule::TrueAnyCase, " TRUE"));
  EXPECT_TRUE(IsSwitchOn(SwitchRule::OnUnlessFalse, ""));
  EXPECT_FALSE(IsSwitchOn(SwitchRule::OnUnlessFalse, "False"));
  EXPECT_FALSE(IsSwitchOn(SwitchRule::NotASwitch, "TRUE"));
  // Spaces around the number and a plus sign are accepted, but the whole text must be a number:
  // "2,5" gives the fallback 6 and not 2.
  EXPECT_DOUBLE_EQ(ParseNumberOr(" 2.5 ", 6), 2.5);
  EXPECT_DOUBLE_EQ(ParseNumberOr("+3", 6), 3);
  EXPECT_DOUBLE_EQ(ParseNumberOr("2,5", 6), 6);
  EXPECT_DOUBLE_EQ(ParseNumberOr("", 6), 6);
  EXPECT_EQ(ParseIntegerOr("-1", 0), -1);
  EXPECT_EQ(ParseIntegerOr("abc", 7), 7);
  // The number is too large for 32 bits and gives the fallback, not a wrapped or cut-off value.
  EXPECT_EQ(ParseIntegerOr("99999999999", 7), 7);
}

}  // namespace
