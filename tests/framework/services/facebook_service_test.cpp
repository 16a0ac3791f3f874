/*
 * Runs the Facebook service against a simulated SDK that records what it receives. The consent on
 * the advertising identifier decides when the SDK starts, while the legal consent decides about
 * data processing limits, automatic logging and whether app events are sent, held or dropped.
 * Tests script the phone user's choice, ask for consent, run frames until the SDK is up and then
 * compare the recorded calls. These records are histories that grow over a test, so an unwanted
 * repeat is noticed as well.
 */
#include <gtest/gtest.h>

#include "framework/consent/i_consent_service.h"
#include "framework/facebook/facebook_service.h"
#include "platform/android/device/advertising_id_provider.h"
#include "platform/vendors/facebook/simulated_facebook_sdk.h"
#include "tests/framework/services/services_fixture.h"

namespace {

using namespace services_testing;
using namespace Tessarin::Facebook;
using Tessarin::Consent::ConsentType;
using Tessarin::Consent::IConsentService;
using platform::android::AnswerScript;
using platform::android::ConsentUser;
using platform::vendors::DataProcessingOptions;
using platform::vendors::SimulatedFacebookSdk;

// Expected once the legal consent is granted; its counterpart below is expected once it is
// withdrawn.
const DataProcessingOptions kNoLimits{};
const DataProcessingOptions kLimitedDataUse{{"LDU"}, 0, 0};

class FacebookServiceTest : public ServicesTest {
 protected:
  // The simulated SDK is installed before any test starts the core, so the service meets it from
  // its first call on.
  FacebookServiceTest() : sdk(std::make_shared<SimulatedFacebookSdk>()) { platform::vendors::FacebookSdk::Install(sdk); }

  // Starts the core without asking for consent, so a test can bring the consents in one by one.
  // The event is subscribed to after the start, so an SDK start completed during StartCore would
  // not be counted.
  std::shared_ptr<IFacebookService> Start(bool initializeAutomatically = true) {
    Ship(ConsentConfig(false, R"("facebook": {"appId": "1730284615920374", "clientToken": "token-of-the-test",
        "initializeAutomatically": )" + std::string(initializeAutomatically ? "true" : "false") + "}"));
    EXPECT_TRUE(StartCore()) << Core::staticSetUpError();
    consent = Service<IConsentService>();
    auto facebook = Service<IFacebookService>();
    initialized = facebook->SdkInitialized().Subscribe([this] { ++sdkInitializedEvents; });
    return facebook;
  }
  // The user of the phone decides at once; the advertising identifier answers after `delay`
  // (never: no answer at all), with limited tracking as given.
  void Script(ConsentUser::Choice choice, bool limitAdTracking = false, AnswerScript advertising = AnswerScript::InCall()) {
    // Both scripts are read, changed and written back, so settings not named here survive. Limited
    // tracking and the answer time are always set, and leaving them out resets them.
    auto legal = device->consentPlatform().script();
    legal.user = {choice, {}};
    legal.answer = AnswerScript::InCall();
    device->consentPlatform().SetScript(legal);
    auto identifier = device->advertisingId().script();
    identifier.limitAdTracking = limitAdTracking;
    identifier.answer = advertising;
    device->advertisingId().SetScript(identifier);
  }
  // The 15 s outlast the identifier's ten-second timeout, which the tests with an unanswered
  // identifier need. A failed ASSERT leaves just this helper, not the calling test.
  void Ask(ConsentType type) { ASSERT_TRUE(Await(driver, consent->AskForConsentAsync(type), 15.0f)); }

  std::shared_ptr<SimulatedFacebookSdk> sdk;
  std::shared_ptr<IConsentService> consent;
  int sdkInitializedEvents = 0;
  engine::Subscription initialized;
};

TEST_F(FacebookServiceTest, TheSdkStartsOnlyOnceTheAdvertisingIdentifierConsentIsDecided) {
  auto facebook = Start();
  Script(ConsentUser::Choice::AcceptAll);
  Ask(ConsentType::Legal);
  // Gives a wrongly triggered start some frames in which to show itself.
  Step(3);
  EXPECT_TRUE(sdk->initializeCalls().empty());

  Ask(ConsentType::AdvertisingIdentifier);
  // The initialize call has been made by the time the ask is over, but the SDK reports itself
  // ready only in a later frame, hence the false `IsSdkInitialized` below.
  ASSERT_EQ(sdk->initializeCalls().size(), 1u);
  const auto& options = sdk->initializeCalls()[0];
  EXPECT_EQ(options.appId, "1730284615920374");
  EXPECT_EQ(options.clientToken, "token-of-the-test");
  EXPECT_TRUE(options.cookie);
  EXPECT_TRUE(options.logging);
  EXPECT_TRUE(options.status);
  EXPECT_FALSE(options.xfbml);
  EXPECT_TRUE(options.frictionlessRequests);
  EXPECT_EQ(options.locale, "en_US");
  EXPECT_FALSE(facebook->IsSdkInitialized());

  ASSERT_TRUE(driver.RunUntil([&] { return facebook->IsSdkInitialized(); }, 2.0f));
  Step();
  // The consents known at the end of the start are applied, then the app is activated.
  EXPECT_EQ(sdk->dataProcessingCalls(), std::vector<DataProcessingOptions>{kNoLimits});
  EXPECT_EQ(sdk->automaticEventLoggingCalls(), std::vector<bool>{true});
  EXPECT_EQ(sdk->advertiserIdCollectionCalls(), std::vector<bool>{true});
  EXPECT_EQ(sdk->activationCount(), 1);
  EXPECT_EQ(sdkInitializedEvents, 1);
  EXPECT_FALSE(log.Contains("token-of-the-test"));
}

TEST_F(FacebookServiceTest, AfterTheStartEveryConsentChangeReachesThePrivacySwitches) {
  Script(ConsentUser::Choice::AcceptAll);
  auto facebook = Start();
  Ask(ConsentType::All);
  ASSERT_TRUE(driver.RunUntil([&] { return sdkInitializedEvents == 1; }, 2.0f));

  // The three lists are the complete histories expected after `act`, including the calls made at
  // the start.
  struct Change {
    const char* name;
    std::function<void()> act;
    std::vector<DataProcessingOptions> dataProcessing;
    std::vector<bool> automaticLogging;
    std::vector<bool> advertiserTracking;
  };
  // The rows depend on their order. Limiting the identifier adds `false` to the tracking switch
  // alone, and an unanswered request adds nothing. Withdrawing and restoring the legal consent
  // then moves data processing and automatic logging, but not tracking.
  const Change changes[] = {
      {"the identifier is limited",
       [&] {
         Script(ConsentUser::Choice::AcceptAll, true);
         Ask(ConsentType::AdvertisingIdentifier);
       },
       {kNoLimits}, {true}, {true, false}},
      {"the identifier does not answer",
       [&] {
         // The ask lasts until the identifier times out, and its Unknown outcome must not touch
         // the switch.
         Script(ConsentUser::Choice::AcceptAll, false, AnswerScript::NoAnswer());
         Ask(ConsentType::AdvertisingIdentifier);
       },
       {kNoLimits}, {true}, {true, false}},
      {"the legal consent is withdrawn",
       [&] {
         Script(ConsentUser::Choice::DenyAll);
         ASSERT_TRUE(consent->OpenConsentManagementAsync().IsCompleted());
       },
       {kNoLimits, kLimitedDataUse}, {true, false}, {true, false}},
      {"the legal consent is given again",
       [&] {
         // This also scripts an identifier without limits, but opening the consent management does
         // not ask for it, so tracking stays at `{true, false}`.
         Script(ConsentUser::Choice::AcceptAll);
         ASSERT_TRUE(consent->OpenConsentManagementAsync().IsCompleted());
       },
       {kNoLimits, kLimitedDataUse, kNoLimits}, {true, false, true}, {true, false}},
  };
  for (const Change& change : changes) {
    SCOPED_TRACE(change.name);
    change.act();
    EXPECT_EQ(sdk->dataProcessingCalls(), change.dataProcessing);
    EXPECT_EQ(sdk->automaticEventLoggingCalls(), change.automaticLogging);
    EXPECT_EQ(sdk->advertiserIdCollectionCalls(), change.advertiserTracking);
  }
  // Consent changes act on the running SDK and never initialize it a second time.
  EXPECT_EQ(sdk->initializeCalls().size(), 1u);
}

TEST_F(FacebookServiceTest, AStartWithoutAKnownLegalConsentOnlySwitchesAutomaticLoggingOff) {
  auto facebook = Start();
  Script(ConsentUser::Choice::AcceptAll);
  Ask(ConsentType::AdvertisingIdentifier);
  ASSERT_TRUE(driver.RunUntil([&] { return sdkInitializedEvents == 1; }, 2.0f));
  // An unknown legal consent is not treated as a denial here: no data processing options are sent,
  // neither limited nor unlimited. Automatic logging is switched off all the same until the
  // consent is known.
  EXPECT_TRUE(sdk->dataProcessingCalls().empty());
  EXPECT_EQ(sdk->automaticEventLoggingCalls(), std::vector<bool>{false});
  EXPECT_EQ(sdk->advertiserIdCollectionCalls(), std::vector<bool>{true});
}

TEST_F(FacebookServiceTest, ADecidedIdentifierAtTheServicesStartStartsTheSdkAtOnceAndOnlyOnce) {
  Script(ConsentUser::Choice::AcceptAll);
  // `ConsentConfig(true)` asks during the start, so the script has to be set before it. `Start` is
  // not used because it ships a configuration that does not ask.
  Ship(ConsentConfig(true));
  ASSERT_TRUE(StartCore());
  auto facebook = Service<IFacebookService>();
  EXPECT_EQ(sdk->initializeCalls().size(), 1u);
  EXPECT_TRUE(std::dynamic_pointer_cast<FacebookService>(facebook)->initStarted());
  // Further calls have no effect, whether the SDK is still starting, as here, or already up, as
  // after the wait below.
  facebook->InitializeSdk();
  facebook->InitializeSdk();
  EXPECT_EQ(sdk->initializeCalls().size(), 1u);
  ASSERT_TRUE(driver.RunUntil([&] { return facebook->IsSdkInitialized(); }, 2.0f));
  facebook->InitializeSdk();
  EXPECT_EQ(sdk->initializeCalls().size(), 1u);
}

TEST_F(FacebookServiceTest, WithoutAutomaticStartOnlyAnExplicitCallStartsTheSdk) {
  auto facebook = Start(false);
  Script(ConsentUser::Choice::AcceptAll);
  Ask(ConsentType::All);
  Step(3);
  // Consent alone is not enough once the automatic start is switched off.
  EXPECT_TRUE(sdk->initializeCalls().empty());
  facebook->InitializeSdk();
  EXPECT_EQ(sdk->initializeCalls().size(), 1u);
}

TEST_F(FacebookServiceTest, AppEventsPurchasesAndResultsGoThroughTheSdk) {
  Script(ConsentUser::Choice::AcceptAll);
  auto facebook = Start();
  Ask(ConsentType::All);
  ASSERT_TRUE(driver.RunUntil([&] { return facebook->IsSdkInitialized(); }, 2.0f));

  facebook->LogLevelEvent(3);
  facebook->LogCompletedTutorial("intro", true);
  facebook->LogSpentCreditsEvent("skin_gold", "skin", 9.5f);
  facebook->LogEvent("ad_revenue", 0.25f, {{"network", std::string("mediation")}});
  facebook->LogPurchase(4.99f, "EUR");
  const auto& events = sdk->appEvents();
  // Five calls but four events: the purchase is recorded in a list of its own.
  ASSERT_EQ(events.size(), 4u);
  EXPECT_EQ(events[0].name, "fb_mobile_level_achieved");
  // A level carries no value to sum, while spent credits and the custom event pass on their
  // amounts.
  EXPECT_FALSE(events[0].valueToSum);
  EXPECT_EQ(events[0].parameters, (AppEventParameters{{"fb_level", 3}}));
  EXPECT_EQ(events[1].name, "fb_mobile_tutorial_completion");
  EXPECT_EQ(events[1].parameters, (AppEventParameters{{"fb_content_id", std::string("intro")}, {"fb_success", true}}));
  EXPECT_EQ(events[2].name, "fb_mobile_spent_credits");
  EXPECT_EQ(events[2].valueToSum, 9.5f);
  EXPECT_EQ(events[2].parameters,
            (AppEventParameters{{"fb_content_id", std::string("skin_gold")}, {"fb_content_type", std::string("skin")}}));
  EXPECT_EQ(events[3].valueToSum, 0.25f);
  ASSERT_EQ(sdk->purchases().size(), 1u);
  EXPECT_EQ(sdk->purchases()[0].currency, "EUR");

  platform::vendors::FacebookLoginResult login;
  // The tokens appear both as fields and inside the raw JSON, so the checks on the log text below
  // cover both ways they could get into it.
  login.accessToken = platform::vendors::FacebookAccessToken{"secret-access-token", "user-7", {}, {"public_profile"}};
  login.authenticationToken = "secret-auth-token";
  login.rawResult =
      R"({"user_id": "user-7", "access_token": "secret-access-token", "authentication_token": "secret-auth-token"})";
  sdk->ScriptLogin(login);
  // Empty until the callback runs, so a login that is never answered fails the ASSERT below.
  // `shareCancelled` works in the same way.
  std::optional<std::string> loginText;
  facebook->FacebookLogin({"public_profile"}, [&](const LoginResult& result) {
    EXPECT_TRUE(result.IsLoggedIn());
    EXPECT_EQ(result.UserId(), "user-7");
    EXPECT_EQ(result.AccessTokenString(), "secret-access-token");
    EXPECT_EQ(result.ResultDictionary().at("user_id"), "user-7");
    loginText = result.ToString();
  });
  platform::vendors::FacebookGraphResult graph;
  graph.rawResult = R"({"data": [{"id": "1"}, {"id": "2"}]})";
  sdk->ScriptGraphResponse(graph);
  std::vector<std::string> graphList;
  facebook->GraphApiCall("/me/friends", HttpMethod::Get, std::map<std::string, std::string>{{"fields", "id"}},
                         [&](const GraphApiResult& result) { graphList = result.ResultList(); });
  std::optional<bool> shareCancelled;
  facebook->ShareLink("https://www.studio-shopgame.example", [&](const ShareResult& r) { shareCancelled = r.Cancelled(); });
  // The results are checked after these frames, when the callbacks for login, graph call and share
  // are expected to have run.
  Step(3);

  ASSERT_TRUE(loginText);
  // The text form hides both tokens but keeps the user id, although the callback itself can read
  // the access token in full.
  EXPECT_EQ(loginText->find("secret-access-token"), std::string::npos);
  EXPECT_EQ(loginText->find("secret-auth-token"), std::string::npos);
  EXPECT_NE(loginText->find("user-7"), std::string::npos);
  EXPECT_NE(loginText->find("LoginResult"), std::string::npos);
  EXPECT_EQ(sdk->logins().at(0).kind, platform::vendors::FacebookPermissionKind::Read);
  // Each element of `data` becomes one string of compact JSON, so `{"id": "1"}` loses its space.
  EXPECT_EQ(graphList, (std::vector<std::string>{R"({"id":"1"})", R"({"id":"2"})"}));
  EXPECT_EQ(sdk->graphRequests().at(0).form, (std::vector<FormField>{{"fields", "id", {}, {}}}));
  EXPECT_EQ(shareCancelled, true);  // nobody was scripted to share
}

TEST_F(FacebookServiceTest, AppEventsWaitForTheLegalConsentAndFollowItOnceKnown) {
  auto facebook = Start();
  // Adds up events and purchases, since both are held back by the same rule. The total goes from 0
  // while unknown to 2 once granted, then to 3, and stays at 3 after the withdrawal.
  const auto sent = [&] { return sdk->appEvents().size() + sdk->purchases().size(); };
  // Unknown: held, nothing reaches the SDK.
  facebook->LogLevelEvent(1);
  facebook->LogPurchase(0.99f, "EUR");
  EXPECT_EQ(sent(), 0u);

  Script(ConsentUser::Choice::AcceptAll);
  Ask(ConsentType::All);
  ASSERT_TRUE(driver.RunUntil([&] { return facebook->IsSdkInitialized(); }, 2.0f));
  // Fatal because the next line reads the first event, which must exist.
  ASSERT_EQ(sent(), 2u) << "held events go out once granted and the SDK is up";
  EXPECT_EQ(sdk->appEvents().front().parameters, (AppEventParameters{{"fb_level", 1}}));
  facebook->LogLevelEvent(2);
  EXPECT_EQ(sent(), 3u) << "then at once";

  Script(ConsentUser::Choice::DenyAll);
  ASSERT_TRUE(consent->OpenConsentManagementAsync().IsCompleted());
  // With the consent already denied the event is dropped at once, not held for a later grant.
  facebook->LogLevelEvent(3);
  EXPECT_EQ(sent(), 3u) << "a withdrawn consent sends nothing more";
  EXPECT_EQ(log.Count(engine::LogType::Log, "drops the app event 'fb_mobile_level_achieved': the legal consent is denied"),
            1);
}

TEST_F(FacebookServiceTest, HeldAppEventsAreDroppedWithALogWhenTheConsentIsDenied) {
  auto facebook = Start();
  facebook->LogLevelEvent(1);
  facebook->LogPurchase(0.99f, "EUR");
  Script(ConsentUser::Choice::DenyAll);
  Ask(ConsentType::All);
  // The SDK starts even though the legal consent is denied, so the empty lists below come from the
  // consent and not from a missing start.
  ASSERT_TRUE(driver.RunUntil([&] { return facebook->IsSdkInitialized(); }, 2.0f));
  EXPECT_TRUE(sdk->appEvents().empty());
  EXPECT_TRUE(sdk->purchases().empty());
  // One line for the level event and one for the purchase, which is logged in the same words.
  EXPECT_EQ(log.Count(engine::LogType::Log, "drops the app event"), 2);
}

TEST_F(FacebookServiceTest, TheSdkCoveringTheAppIsAnnounced) {
  Script(ConsentUser::Choice::AcceptAll);
  auto facebook = Start();
  Ask(ConsentType::All);
  Strings views;
  auto willShow = facebook->ViewWillShow().Subscribe([&] { views.push_back("will show"); });
  auto closed = facebook->ViewClosed().Subscribe([&] { views.push_back("closed"); });
  sdk->SimulateCovering(true);
  sdk->SimulateCovering(false);
  // The announcements are checked after two frames, and their order must match that of the
  // covering.
  Step(2);
  EXPECT_EQ(views, (Strings{"will show", "closed"}));
}

}  // namespace
