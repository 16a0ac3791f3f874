/*
 * Runs the SDK start-up once per row of a scenario table and checks when ads start, in which order
 * attribution, anonymization, ads and conversion data occur, and what attribution stored. Each row
 * scripts the answers of the consent dialog, the remote configuration and the attribution SDK with
 * their delays. Prepare turns a row into app settings and scripted answers, Follow attaches the
 * observers that fill the journal, and only then does the test start the facade and drive
 * simulated time. Script and observers must be in place before the start, because the delays count
 * from there.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "sdk/analytics/apps_flyer_provider.h"
#include "sdk/facade/vexta.h"
#include "tests/sdk/sdk_fixture.h"

namespace {

using platform::android::ConsentUser;
using platform::vendors::ConversionAnswer;
using Vexta::VEXTA;

enum class Consent { Granted, Denied, Late };
// OptOut and LateOptOut both deliver the one-time opt-out switch, after 0.5 s and 5 s. With
// consent answered at 1.5 s, the first is known before the consent and the second only after ads
// have started.
enum class Remote { Succeeds, Fails, Late, OptOut, LateOptOut };
enum class Attribution { Answers, AnswersNonOrganic, Late, Never };
enum class Session { First, Later };

// The expected start follows from the delays. With consent at 1.5 s, a first session that waits
// for the deeplink starts ads at 1.5 + 3 = 4.5 s, even when the result is already there at 2.5 s.
// A later session starts them with the result at 1.5 + 1 = 2.5 s, or at 1.5 + 10 = 11.5 s when
// none comes in time.
struct Scenario {
  const char* name;
  Consent consent;
  Remote remote;
  bool initializeAfterRemoteConfig;
  bool waitForDeeplink;
  Session session;
  Attribution attribution;
  // Expected: when ads start (seconds after the start), what the SDK did in order, what
  // attribution stored.
  float adsAt;
  // Compared as a whole, so a missing, repeated or swapped entry fails the scenario.
  std::vector<std::string> journal;
  // "(none)" stands in the rows where no conversion data arrives, either because attribution never
  // starts or because it never answers.
  std::string storedSource;
};

// Consent answers after 1.5 s (8 s when late); the remote configuration after 0.5 s, fails after
// 3 s, or comes late after 5 s; attribution answers 1 s after its start, late after 12 s (past
// its 10 s timeout) or never. A first session waits 3 s for the attribution result.
const Scenario kScenarios[] = {
    {"AdsStartWithTheConsentWhenNothingIsAwaited", Consent::Granted, Remote::Succeeds, false, false, Session::First,
     Attribution::Answers, 1.5f, {"attribution started", "ads", "conversion data"}, "organic"},
    {"AdsWaitForALateRemoteConfiguration", Consent::Granted, Remote::Late, true, false, Session::First,
     Attribution::AnswersNonOrganic, 5.0f, {"attribution started", "conversion data", "ads"}, "springfield_ads"},
    {"ALateRemoteConfigurationIsNotAwaitedWhenTheListSaysNo", Consent::Granted, Remote::Late, false, false,
     Session::Later, Attribution::Answers, 1.5f, {"attribution started", "ads", "conversion data"}, "organic"},
    {"AFailedRemoteConfigurationEndsTheWait", Consent::Granted, Remote::Fails, true, false, Session::First,
     Attribution::Answers, 3.0f, {"attribution started", "conversion data", "ads"}, "organic"},
    {"ARemoteFailureBeforeALateConsentIsNotAwaitedAgain", Consent::Late, Remote::Fails, true, false, Session::First,
     Attribution::Answers, 8.0f, {"attribution started", "ads", "conversion data"}, "organic"},
    {"ALateConsentHoldsEverythingBack", Consent::Late, Remote::Succeeds, true, false, Session::First,
     Attribution::Answers, 8.0f, {"attribution started", "ads", "conversion data"}, "organic"},
    {"TheFirstSessionWaitsItsTimeForTheDeeplink", Consent::Granted, Remote::Succeeds, false, true, Session::First,
     Attribution::Answers, 4.5f, {"attribution started", "conversion data", "ads"}, "organic"},
    {"TheFirstSessionWaitIsTheBoundForALateResult", Consent::Granted, Remote::Succeeds, false, true, Session::First,
     Attribution::Late, 4.5f, {"attribution started", "ads", "conversion data"}, "organic"},
    {"ALaterSessionStartsAdsWithTheResult", Consent::Granted, Remote::Succeeds, false, true, Session::Later,
     Attribution::Answers, 2.5f, {"attribution started", "conversion data", "ads"}, "organic"},
    {"ALaterSessionWaitsAtMostUntilTheAttributionTimeout", Consent::Granted, Remote::Succeeds, false, true,
     Session::Later, Attribution::Never, 11.5f, {"attribution started", "ads"}, "(none)"},
    {"AResultAfterTheTimeoutStillArrives", Consent::Granted, Remote::Succeeds, false, true, Session::Later,
     Attribution::Late, 11.5f, {"attribution started", "ads", "conversion data"}, "organic"},
    {"ADeniedConsentStartsAdsWithoutAttribution", Consent::Denied, Remote::Succeeds, false, false, Session::First,
     Attribution::Answers, 1.5f, {"ads"}, "(none)"},
    {"ADeniedConsentDoesNotHoldTheDeeplinkWaitForever", Consent::Denied, Remote::Succeeds, false, true, Session::First,
     Attribution::Answers, 4.5f, {"ads"}, "(none)"},
    {"TheOneTimeOptOutStartsAttributionAnonymized", Consent::Denied, Remote::OptOut, false, false, Session::First,
     Attribution::Answers, 1.5f, {"anonymized", "attribution started", "ads", "conversion data"}, "organic"},
    {"AnOptOutArrivingLaterStartsAttributionThen", Consent::Denied, Remote::LateOptOut, false, false, Session::First,
     Attribution::Answers, 1.5f, {"ads", "anonymized", "attribution started", "conversion data"}, "organic"},
};

class VextaStartUpTest : public sdk_testing::SdkTest, public testing::WithParamInterface<Scenario> {
 protected:
  // Must run before StartVEXTA, since it decides the settings the app ships with and the answers
  // the start will meet. The deeplink wait time is set in each scenario, so only the
  // wait_for_deeplink switch decides whether it counts.
  void Prepare(const Scenario& s) {
    auto entries = AttributionKeys();
    entries["initialize_after_remote_config"] = Switch(s.initializeAfterRemoteConfig);
    entries["wait_for_deeplink"] = Switch(s.waitForDeeplink);
    entries["deeplink_wait_time"] = "<real>3</real>";
    ShipApp(entries);
    // A stored 0 marks a session after the first. For a first session nothing is written here, and
    // the test later checks isFirstSession against the row.
    if (s.session == Session::Later) platform::KeyValueStore::Default().SetInt(VEXTA::FirstSessionKey, 0);

    UserAnswers(s.consent == Consent::Denied ? ConsentUser::Choice::DenyAll : ConsentUser::Choice::AcceptAll,
                s.consent == Consent::Late ? 8000 : 1500);
    // The delays of consent and remote configuration are in milliseconds, those of the attribution
    // answers below in seconds. The flag before the delay makes the fetch fail.
    switch (s.remote) {
      case Remote::Succeeds: ServeRemote({{"BannerRefreshTime", "30"}}, false, 500); break;
      case Remote::Fails: ServeRemote({}, true, 3000); break;
      case Remote::Late: ServeRemote({{"BannerRefreshTime", "30"}}, false, 5000); break;
      case Remote::OptOut: ServeRemote({{"AF_QD_ONE_TIME_OPT_OUT", "true"}}, false, 500); break;
      case Remote::LateOptOut: ServeRemote({{"AF_QD_ONE_TIME_OPT_OUT", "true"}}, false, 5000); break;
    }
    switch (s.attribution) {
      case Attribution::Answers: attribution->ScriptConversion(ConversionAnswer::Organic(1.0)); break;
      case Attribution::AnswersNonOrganic:
        attribution->ScriptConversion(ConversionAnswer::NonOrganic("springfield_ads", "spring_sale", 1.0));
        break;
      case Attribution::Late: attribution->ScriptConversion(ConversionAnswer::Organic(12.0)); break;
      case Attribution::Never: attribution->ScriptConversion(ConversionAnswer::NoAnswer()); break;
    }
  }

  // Called before the start so that no early event is missed. The subscriptions are kept in the
  // fixture because their handlers must stay attached for the whole run.
  void Follow() {
    attribution->SetCallObserver([this](const std::string& call) {
      if (call == "startSDK") Note("attribution started");
      // Looks at the latest recorded argument, so a call that switches anonymization off leaves no
      // entry.
      if (call == "anonymizeUser" && attribution->anonymizeCalls().back()) Note("anonymized");
    });
    subscriptions.push_back(VEXTA::ReceivedConversionData().Subscribe([this](const auto&) { Note("conversion data"); }));
    subscriptions.push_back(VEXTA::InitializationStartEvent().Subscribe([this] {
      Note("ads");
      // A second start event would overwrite this time, but it would also add a second "ads" to
      // the journal and fail there.
      adsAt = Now() - startedAt;
    }));
  }

  void Note(const std::string& what) { journal.push_back(what); }

  float startedAt = 0;
  std::optional<float> adsAt;
  std::vector<std::string> journal;
  // Declared last and therefore destroyed first, before the journal and the time its handlers
  // write to.
  std::vector<engine::Subscription> subscriptions;
};

TEST_P(VextaStartUpTest, StartsAttributionAndAdsInItsOrder) {
  const Scenario& s = GetParam();
  Prepare(s);
  Follow();
  // Steps of 0.05 s keep the measured start well within the 0.2 s tolerance used below.
  driver.SetDeltaTime(0.05f);
  startedAt = Now();
  VEXTA::StartVEXTA();
  ASSERT_TRUE(Core::IsInitialized()) << Core::staticSetUpError();
  // Long enough for the slowest row: attribution starting at 1.5 s and answering 12 s later
  // delivers its data at 13.5 s.
  driver.RunFor(16.0f);

  // Stops here when ads never started, since the next line reads the optional.
  ASSERT_TRUE(adsAt.has_value()) << "ads never started";
  EXPECT_NEAR(*adsAt, s.adsAt, 0.2f);
  EXPECT_TRUE(VEXTA::InitializationComplete());
  EXPECT_EQ(journal, s.journal);
  EXPECT_EQ(StoredAdSource(), s.storedSource);
  EXPECT_EQ(VEXTA::Instance()->isFirstSession(), s.session == Session::First);
  // The mediation provider, given the ads consent, has started the mediation SDK.
  auto* provider = dynamic_cast<Vexta::IronSourceProvider*>(VEXTA::Instance()->adsProvider());
  ASSERT_NE(provider, nullptr);
  EXPECT_EQ(provider->consent(), s.consent != Consent::Denied);
  // Expected for a denied consent too: the mediation SDK starts exactly once, and only the consent
  // value passed to the provider differs.
  EXPECT_EQ(mediation->CallsOf("init").size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Scenarios, VextaStartUpTest, testing::ValuesIn(kScenarios),
                         [](const testing::TestParamInfo<Scenario>& info) { return std::string(info.param.name); });

}  // namespace
