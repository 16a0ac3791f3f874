/*
 * Checks when attribution starts, what it is given, and what becomes of the conversion answer it
 * returns. The tests ship keys, consent and a scripted answer first, because the start reads them,
 * then start the facade and look at the calls the simulated attribution SDK recorded. A conversion
 * answer is followed from the script to the stored ad source, the analytics user properties and
 * the facade's event. Further tests hold the start back with a custom user id or missing keys, or
 * repeat the remote load after it.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "framework/firebase/i_firebase_remote_config_service.h"
#include "platform/vendors/appsflyer/simulated_apps_flyer_sdk.h"
#include "sdk/analytics/apps_flyer_provider.h"
#include "sdk/facade/vexta.h"
#include "tests/sdk/sdk_fixture.h"

namespace {

using platform::android::ConsentUser;
using platform::vendors::ConversionAnswer;
using Vexta::AppsFlyerProvider;
using Vexta::VEXTA;

class AppsFlyerProviderTest : public sdk_testing::SdkTest {
 protected:
  // Gives nullopt for a property that was not set, so a test can tell that apart from one set to
  // an empty text.
  std::optional<std::string> UserProperty(const std::string& name) const {
    const auto properties = device->analytics().userProperties();
    const auto found = properties.find(name);
    if (found == properties.end()) return std::nullopt;
    return found->second;
  }
};

TEST_F(AppsFlyerProviderTest, TheConversionResultIsStoredAndRaised) {
  struct Row {
    const char* name;
    ConversionAnswer answer;
    std::string stored;
    std::optional<std::string> adNetwork;
    std::optional<std::string> campaign;
    bool raised;  // the facade's ReceivedConversionData
  };
  // Wraps a raw JSON text as an answer that comes after half a second, well within the five
  // seconds the loop waits.
  const auto success = [](std::string text) {
    ConversionAnswer answer;
    answer.text = std::move(text);
    answer.delaySeconds = 0.5;
    return answer;
  };
  // A non-organic answer without a source is treated as organic. An answer without a status is
  // still raised but stores nothing. A text that is no JSON object and a failure are not raised,
  // yet only the failure sets ad_network, to "unknown". An empty campaign leaves its property
  // unset.
  const Row rows[] = {
      {"non-organic with its source", ConversionAnswer::NonOrganic("springfield_ads", "spring_sale", 0.5),
       "springfield_ads", "springfield_ads", "spring_sale", true},
      {"non-organic without a source", success(R"({"af_status":"Non-organic"})"), "organic", "organic", std::nullopt, true},
      {"organic", success(R"({"af_status":"Organic","campaign":""})"), "organic", "organic", std::nullopt, true},
      {"no status", success(R"({"media_source":"x"})"), "(none)", std::nullopt, std::nullopt, true},
      {"not a JSON object", success("[1, 2"), "(none)", std::nullopt, std::nullopt, false},
      {"a failure", ConversionAnswer::Failed("network down", 0.5), "(none)", "unknown", std::nullopt, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    NewRun();
    // Rows that expect "(none)" would otherwise find the source stored by an earlier row.
    platform::KeyValueStore::Default().DeleteKey(AppsFlyerProvider::AdSourceKey);
    attribution->ScriptConversion(row.answer);
    int raised = 0;
    // Subscribed before the start so that the event cannot be missed. The handler also proves the
    // order: the facade's ConversionData must already hold the new data when the event is raised.
    engine::Subscription follow = VEXTA::ReceivedConversionData().Subscribe([&](const auto& data) {
      ++raised;
      EXPECT_EQ(VEXTA::ConversionData(), data);
    });
    StartUntilAds();
    // HasConversionData turns true after a failure or an unreadable text too, so it ends the wait
    // for all rows, and the `raised` count tells them apart.
    ASSERT_TRUE(driver.RunUntil([] { return VEXTA::HasConversionData(); }, 5.0f));
    EXPECT_EQ(StoredAdSource(), row.stored);
    EXPECT_EQ(UserProperty("ad_network"), row.adNetwork);
    EXPECT_EQ(UserProperty("campaign"), row.campaign);
    EXPECT_EQ(raised, row.raised ? 1 : 0);
  }
}

TEST_F(AppsFlyerProviderTest, ACustomUserIdIsAwaitedAndNeitherItNorTheKeysAreLoggedInClear) {
  auto entries = AttributionKeys();
  entries["USE_CUSTOM_USER_ID"] = Text("True");
  StartUntilAds(entries);
  // The SDK has finished starting by now, yet attribution still waits for the id. Starting without
  // it would report the install under the wrong customer.
  EXPECT_FALSE(attribution->isStarted());

  VEXTA::SetCustomUserId("player-4711");
  // No step lies between setting the id and this check, so SetCustomUserId itself must start
  // attribution.
  EXPECT_EQ(attribution->startCount(), 1);
  EXPECT_EQ(attribution->customerUserIds(), std::vector<std::string>{"player-4711"});
  EXPECT_TRUE(log.Contains("AppsFlyerProvider :: SetCustomUserId=>(hidden)"));
  // Looks through every entry and not just the masked line above, so the id or the key showing up
  // in another message fails the test as well.
  for (const auto& entry : log.entries()) {
    EXPECT_EQ(entry.message.find("player-4711"), std::string::npos) << entry.message;
    EXPECT_EQ(entry.message.find("dev-key-of-the-test"), std::string::npos) << entry.message;
  }
}

TEST_F(AppsFlyerProviderTest, WithoutACustomUserIdTheAnalyticsInstanceIdIsTheCustomerId) {
  StartUntilAds();
  const auto instanceId = device->analytics().script().appInstanceId;
  // The id is optional in the device's script, and the next line dereferences it.
  ASSERT_TRUE(instanceId);
  EXPECT_EQ(attribution->customerUserIds(), std::vector<std::string>{*instanceId});
  EXPECT_EQ(attribution->initCalls().size(), 1u);
  EXPECT_EQ(attribution->initCalls()[0].appId, "com.example.shop");
}

TEST_F(AppsFlyerProviderTest, ASecondRemoteLoadNeitherStartsAttributionAgainNorStacksSubscriptions) {
  // This denial would normally hold attribution back. The remote opt-out switch below lets it
  // start all the same, but anonymized.
  UserAnswers(ConsentUser::Choice::DenyAll);
  ShipApp(AttributionKeys());
  ServeRemote({{"AF_QD_ONE_TIME_OPT_OUT", "TRUE"}});
  VEXTA::StartVEXTA();
  ASSERT_TRUE(driver.RunUntil([&] { return attribution->isStarted(); }, 5.0f));
  const auto remote = Core::GetService<Tessarin::Firebase::IFirebaseRemoteConfigService>();
  // Taken after the start and before the loop adds its own followers. Those end with each pass, so
  // an equal count at the end means the SDK added none for the two extra loads.
  const std::size_t followers = remote->RemoteConfigLoadingSucceeded().SubscriberCount();
  for (int load = 0; load < 2; ++load) {
    int loads = 0;
    engine::Subscription count = remote->RemoteConfigLoadingSucceeded().Subscribe([&](const auto&) { ++loads; });
    remote->FetchRemoteConfig();
    ASSERT_TRUE(driver.RunUntil([&] { return loads > 0; }, 5.0f));
  }
  EXPECT_EQ(attribution->startCount(), 1);
  EXPECT_EQ(remote->RemoteConfigLoadingSucceeded().SubscriberCount(), followers);
  // Started through the opt-out: anonymized from before the start.
  ASSERT_GE(attribution->calls().size(), 2u);
  const auto& calls = attribution->calls();
  // If "anonymizeUser" were missing, find would give the end, which is not less than any position,
  // so the check fails then too. "startSDK" must come later, since data sent before the
  // anonymizing call would carry the user's identity.
  EXPECT_LT(std::find(calls.begin(), calls.end(), "anonymizeUser"), std::find(calls.begin(), calls.end(), "startSDK"));
}

TEST_F(AppsFlyerProviderTest, TheStartSendsTheAdditionalDataAndStartsTheRevenueConnector) {
  // Installed before the start, because the provider starts the connector as part of its own
  // start.
  auto revenue = std::make_shared<platform::vendors::SimulatedAppsFlyerAdRevenue>();
  platform::vendors::AppsFlyerAdRevenue::Install(revenue);
  StartUntilAds();
  ASSERT_FALSE(attribution->additionalData().empty());
  EXPECT_EQ(attribution->additionalData().back(),
            (std::map<std::string, std::string>{
                {"vexta", "1.55.1 IS"}, {"cp", "6.3.1.0,6.2.0.4"}, {"ads", "3.18.0.0"}, {"med", "1.0.0"}}));
  EXPECT_EQ(revenue->startCount(), 1);
}

TEST_F(AppsFlyerProviderTest, WithoutItsKeysAttributionNeverStartsButAdsDo) {
  StartUntilAds({});
  EXPECT_TRUE(log.Contains(AppsFlyerProvider::MissingKeysWarning));
  // Without keys the attribution SDK is not touched at all, not even initialized, while the ads
  // initialization below still completes.
  EXPECT_TRUE(attribution->calls().empty());
  EXPECT_TRUE(VEXTA::InitializationComplete());
}

}  // namespace
