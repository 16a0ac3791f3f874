/*
 * Checks what the provider hands to the mediation SDK while it starts, and what it passes on
 * afterwards. The simulated SDK records its calls by name and arguments, so the tests can compare
 * both their order and their content. Segment, consent, listener and user id must arrive before
 * "init"; consent changes and app pauses after the start are expected without a further step.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/core/system_info.h"
#include "tests/sdk/mediation/provider_fixture.h"

namespace {

using namespace sdk_testing;
using Call = platform::vendors::SimulatedIronSourceSdk::Call;

class IronSourceProviderStartTest : public ProviderTest {};

TEST_F(IronSourceProviderStartTest, InitializationHandsEverythingOverBeforeTheMediationSdkStarts) {
  const struct {
    const char* name;
    std::map<std::string, std::string> entries;
    std::map<std::string, std::string> remote;
    bool testSuite;
    bool loadsByItself;
  } cases[] = {
      {"automatic loading", {}, {}, false, true},
      {"manual loading and the test suite", {{"manual_interstitial_caching", "<true/>"}}, {{"IS_TEST_SUITE_ON", "true"}},
       true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Both cases share one test body, so a new run is needed to keep the recorded calls of the
    // first out of the second.
    NewRun();
    StartProvider(c.entries, c.remote);
    Strings expected = {"setSegment", "setClientSideCallbacks", "setListener", "setConsent", "setMetaData", "setUserId"};
    // The test suite flag travels in a second "setMetaData" call, which has to come after the user
    // id and before "init".
    if (c.testSuite) expected.push_back("setMetaData");
    for (const char* call : {"shouldTrackNetworkState", "init"}) expected.push_back(call);
    Strings actions = mediation->ActionNames();
    // Cuts off what follows "init", such as the first load, which is not part of this order. A
    // list that is too short keeps its length and fails the comparison.
    actions.resize(std::min(actions.size(), expected.size()));
    EXPECT_EQ(actions, expected);
    // Compares the whole list of calls, so a second "init" would fail as well as a wrong key.
    EXPECT_EQ(mediation->CallsOf("init"), (std::vector<Call>{{"init", {"app-key-of-the-test"}}}));
    EXPECT_EQ(mediation->CallsOf("setUserId"), (std::vector<Call>{{"setUserId", {attribution->getAppsFlyerId()}}}));
    EXPECT_EQ(mediation->CallsOf("setClientSideCallbacks"), (std::vector<Call>{{"setClientSideCallbacks", {"true"}}}));
    EXPECT_EQ(mediation->metaData().contains("is_test_suite"), c.testSuite);
    EXPECT_EQ(device->adQuality().initializedAppKeys(), (Strings{"app-key-of-the-test"}));
    EXPECT_TRUE(Provider()->impressionTracker());

    Step(2);
    // With manual caching the provider must leave loading to the game, so no request is expected
    // even after initialization has completed.
    EXPECT_EQ(mediation->CallsOf("loadInterstitial").size(), c.loadsByItself ? 1u : 0u);
    EXPECT_TRUE(log.Contains("IronSourceProvider :: CompleteIronSourceInitialization"));
  }
}

TEST_F(IronSourceProviderStartTest, TheSegmentCarriesTheRemoteCustomPairsTheMemoryAndTheCleanedSource) {
  // Memory size and ad source are set before the start, because the segment is handed over ahead
  // of "init".
  engine::SystemInfo::SetSystemMemorySize(3072);
  platform::KeyValueStore::Default().SetString("VEXTA_ad_source", "Face-book_ads x");
  // The ads wait for remote configuration, so the custom pairs are there.
  StartProvider({{"initialize_after_remote_config", "<true/>"}},
                {{"ironsource_custom_segment_name_1", "tier"},
                     {"ironsource_custom_segment_value_1", "gold"},
                     {"ironsource_custom_segment_name_2", "lonely"},  // without a value: left out
                     {"ironsource_custom_segment_name_3", "RAMMemory"},
                     {"ironsource_custom_segment_value_3", "1"}});
  ASSERT_TRUE(mediation->segment());
  // A custom name taken by the SDK's own pairs gives way to them, with a warning.
  EXPECT_EQ(mediation->segment()->customs,
            (std::map<std::string, std::string>{{"tier", "gold"}, {"RAMMemory", "3072"}, {"AdSource", "Facebookadsx"}}));
  EXPECT_EQ(log.Count(engine::LogType::Warning, Vexta::IronSourceProvider::SegmentNameClashWarning), 1);
}

TEST_F(IronSourceProviderStartTest, AConsentChangeAfterInitializationIsHandedOverAtOnce) {
  StartProvider();
  Vexta::IronSourceProvider& provider = *Provider();
  // Goes through both values, so the second pass also proves that a refusal can be taken back.
  for (bool consent : {false, true}) {
    provider.SetConsent(consent);
    EXPECT_EQ(mediation->consent(), consent);
    // The metadata carries the opposite of the consent: consent false gives do_not_sell "true".
    EXPECT_EQ(mediation->metaData().at("do_not_sell"), consent ? "false" : "true");
    EXPECT_EQ(device->adQuality().consent(), consent);
  }
}

TEST_F(IronSourceProviderStartTest, ThePauseOfTheAppReachesTheMediationSdk) {
  StartProvider();
  engine.NotifyApplicationPause(true);
  engine.NotifyApplicationPause(false);
  EXPECT_EQ(mediation->CallsOf("onApplicationPause"),
            (std::vector<Call>{{"onApplicationPause", {"true"}}, {"onApplicationPause", {"false"}}}));
}

}  // namespace
