/*
 * Pins down how the simulated Facebook SDK behaves towards the game: start-up, events, privacy
 * switches, login, dialogs and requests. The fixture installs one simulation as the current SDK
 * and keeps a pointer to it, so tests can call it, script its answers and read its records.
 * Answers do not come during the call; they arrive through callbacks when Step or the driver moves
 * the frames on. Apart from the privacy switches, the calls need a finished initialization, which
 * InitializeNow provides. Events that come too early or are malformed are dropped with a warning
 * in the log.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/vendors/facebook/simulated_facebook_sdk.h"
#include "platform/vendors/vendor_callback_queue.h"
#include "tests/support/engine_fixture.h"

using platform::vendors::AppEventParameters;
using platform::vendors::DataProcessingOptions;
using platform::vendors::FacebookAccessToken;
using platform::vendors::FacebookAppRequestResult;
using platform::vendors::FacebookGraphResult;
using platform::vendors::FacebookHttpMethod;
using platform::vendors::FacebookInitOptions;
using platform::vendors::FacebookLoginResult;
using platform::vendors::FacebookPermissionKind;
using platform::vendors::FacebookSdk;
using platform::vendors::FacebookShareResult;
using platform::vendors::SimulatedFacebookSdk;

namespace {

class FacebookSdkTest : public testing_support::EngineTest {
 protected:
  FacebookSdkTest() {
    // The member is already constructed when this body runs, so FacebookSdk::Current() and sdk are
    // the same object.
    FacebookSdk::Install(sdk);
    options.appId = "1234";
    options.clientToken = "token";
  }

  // One frame is enough because no delay is set. The assertion leaves only this helper, so the
  // calling test would carry on after a failure.
  void InitializeNow() {
    sdk->Initialize(options, nullptr, nullptr);
    Step();
    ASSERT_TRUE(sdk->isInitialized());
  }

  std::shared_ptr<SimulatedFacebookSdk> sdk = std::make_shared<SimulatedFacebookSdk>();
  FacebookInitOptions options;
};

TEST_F(FacebookSdkTest, InitializationCompletesOnALaterFrameAndStartsOnce) {
  // The checks sit on both sides of the delay: 0.4 s is short of 0.5, and 0.4 + 0.2 = 0.6 is past
  // it.
  sdk->SetDelay(0.5);
  int completions = 0;
  std::vector<bool> hides;
  FacebookSdk::Current().Initialize(options, [&] { ++completions; }, [&](bool hidden) { hides.push_back(hidden); });
  // A call made while the first is pending is recorded and has its own callback run, hence two
  // completions, but it does not start a second initialization.
  FacebookSdk::Current().Initialize(options, [&] { ++completions; }, nullptr);  // while the first runs
  driver.RunFor(0.4f);
  EXPECT_FALSE(sdk->isInitialized());
  EXPECT_EQ(completions, 0);
  driver.RunFor(0.2f);
  EXPECT_TRUE(sdk->isInitialized());
  EXPECT_EQ(completions, 2);
  EXPECT_EQ(sdk->initializeCalls().size(), 2u);
  EXPECT_EQ(sdk->initializeCalls()[0].locale, "en_US");
  EXPECT_EQ(platform::vendors::VendorCallbackQueue::Current().pendingCount(), 0u);

  // The second Initialize passed no handler, so the one given first has to stay in place to
  // receive these.
  sdk->SimulateCovering(true);
  sdk->SimulateCovering(false);
  // Longer than the 0.5 s delay, so callbacks held back by it have come in as well.
  driver.RunFor(0.6f);
  EXPECT_EQ(hides, (std::vector<bool>{true, false}));
}

TEST_F(FacebookSdkTest, WithoutAnAppIdItNeverInitializes) {
  bool completed = false;
  // Default options carry no app id. The five frames give a late completion the chance to show up;
  // the refusal is seen only in the log.
  sdk->Initialize(FacebookInitOptions{}, [&] { completed = true; }, nullptr);
  Step(5);
  EXPECT_FALSE(completed);
  EXPECT_FALSE(sdk->isInitialized());
  EXPECT_EQ(log.Count(engine::LogType::Error, "needs an app id"), 1);
}

TEST_F(FacebookSdkTest, EventsBeforeInitializationAreNotSent) {
  sdk->ActivateApp();
  sdk->SendAppEvent("fb_mobile_level_achieved", std::nullopt, {{"fb_level", 3}});
  sdk->SendPurchase(0.1f, "USD", {});
  EXPECT_EQ(sdk->activationCount(), 0);
  EXPECT_TRUE(sdk->appEvents().empty());
  EXPECT_TRUE(sdk->purchases().empty());
  // One warning for each of the three calls; none of them is kept for sending later.
  EXPECT_EQ(log.Count(engine::LogType::Warning, "not initialized"), 3);
}

TEST_F(FacebookSdkTest, AppEventsAndPurchasesAreRecordedInOrder) {
  InitializeNow();
  sdk->ActivateApp();
  const AppEventParameters tutorial{{"fb_content_id", std::string("intro")}, {"fb_success", true}};
  sdk->SendAppEvent("fb_mobile_tutorial_completion", std::nullopt, tutorial);
  sdk->SendAppEvent("ad_revenue_0_10_usd", 0.25f, {});
  sdk->SendPurchase(0.1f, "USD", {{"fb_level", 2}});

  EXPECT_EQ(sdk->activationCount(), 1);
  ASSERT_EQ(sdk->appEvents().size(), 2u);
  EXPECT_EQ(sdk->appEvents()[0].name, "fb_mobile_tutorial_completion");
  EXPECT_EQ(sdk->appEvents()[0].parameters, tutorial);
  // An event sent with nullopt must stay without a value, which is not the same as a value of 0.
  EXPECT_FALSE(sdk->appEvents()[0].valueToSum.has_value());
  EXPECT_EQ(sdk->appEvents()[1].valueToSum, 0.25f);
  ASSERT_EQ(sdk->purchases().size(), 1u);
  EXPECT_EQ(sdk->purchases()[0].currency, "USD");
  EXPECT_EQ(sdk->purchases()[0].amount, 0.1f);
}

TEST_F(FacebookSdkTest, MalformedEventsAreDroppedWithTheReason) {
  InitializeNow();
  AppEventParameters tooMany;
  // i runs from 0 to 25, which makes 26 different names, one more than the 25 allowed.
  for (int i = 0; i < 26; ++i) tooMany["p" + std::to_string(i)] = i;
  // Every row breaks a single rule, and reason is a piece of the warning expected for it. The name
  // of 41 characters is one too long; 40 pass at the end of the test.
  const struct {
    std::string name;
    AppEventParameters parameters;
    const char* reason;
  } events[] = {
      {"", {}, "event name"},
      {std::string(41, 'e'), {}, "event name"},
      {"-starts_with_dash", {}, "event name"},
      {"has.dot", {}, "event name"},
      {"fine", {{"bad key!", 1}}, "parameter name"},
      {"fine", tooMany, "more than 25"},
  };
  for (const auto& e : events) {
    // Without clearing, warnings of earlier rows with the same reason would be counted again.
    log.Clear();
    sdk->SendAppEvent(e.name, std::nullopt, e.parameters);
    EXPECT_EQ(log.Count(engine::LogType::Warning, e.reason), 1) << e.name;
  }
  // Too short, a digit among the letters, and empty.
  for (const char* currency : {"US", "US1", ""}) {
    log.Clear();
    sdk->SendPurchase(1.0f, currency, {});
    EXPECT_EQ(log.Count(engine::LogType::Warning, "three-letter"), 1) << currency;
  }
  EXPECT_TRUE(sdk->appEvents().empty());
  EXPECT_TRUE(sdk->purchases().empty());
  // The accepted side of the limits: an event name of exactly 40 characters, and a parameter name
  // that starts with an underscore and contains spaces and a dash. It also shows that the empty
  // lists above come from dropping, not from a simulation that records nothing.
  sdk->SendAppEvent(std::string(40, 'e'), std::nullopt, {{"_with space-dash", 1}});
  EXPECT_EQ(sdk->appEvents().size(), 1u);
}

TEST_F(FacebookSdkTest, PrivacySwitchesAreRecordedEvenBeforeInitialization) {
  sdk->SetAutomaticEventLogging(false);
  sdk->SetAdvertiserIdCollection(true);
  sdk->SetDataProcessing({{"LDU"}, 1, 1000});
  // Empty options are recorded as a call of their own and do not erase the earlier one.
  sdk->SetDataProcessing({});
  sdk->SetAutomaticEventLogging(true);
  // The record is a history of calls, not the present setting: false, then true.
  EXPECT_EQ(sdk->automaticEventLoggingCalls(), (std::vector<bool>{false, true}));
  EXPECT_EQ(sdk->advertiserIdCollectionCalls(), std::vector<bool>{true});
  EXPECT_EQ(sdk->dataProcessingCalls(),
            (std::vector<DataProcessingOptions>{{{"LDU"}, 1, 1000}, DataProcessingOptions{}}));
}

TEST_F(FacebookSdkTest, LoginAnswersAsScriptedAndUnscriptedDialogsAreCancelled) {
  InitializeNow();
  FacebookLoginResult success;
  success.accessToken = FacebookAccessToken{"secret", "user-1", {}, {"public_profile"}};
  success.rawResult = R"({"user_id":"user-1"})";
  // A scripted answer serves one login. The second LogIn below finds none left and is answered as
  // cancelled.
  sdk->ScriptLogin(success);

  std::vector<FacebookLoginResult> answers;
  // Copies each result, so it can still be examined after the callback has returned.
  auto keep = [&](const FacebookLoginResult& r) { answers.push_back(r); };
  sdk->LogIn({"public_profile"}, FacebookPermissionKind::Read, keep);
  EXPECT_FALSE(sdk->isLoggedIn());  // only once the answer is in
  Step();
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_TRUE(answers[0].succeeded());
  EXPECT_TRUE(sdk->isLoggedIn());

  sdk->LogOut();
  EXPECT_FALSE(sdk->isLoggedIn());
  sdk->LogIn({"email"}, FacebookPermissionKind::Publish, keep);
  Step();
  ASSERT_EQ(answers.size(), 2u);
  // A cancelled login is an answer too: the callback runs, but the user stays logged out.
  EXPECT_TRUE(answers[1].cancelled);
  EXPECT_FALSE(sdk->isLoggedIn());
  ASSERT_EQ(sdk->logins().size(), 2u);
  EXPECT_EQ(sdk->logins()[1].kind, FacebookPermissionKind::Publish);
}

TEST_F(FacebookSdkTest, RequestsAndDialogsAnswerAsScripted) {
  InitializeNow();
  FacebookGraphResult me;
  me.rawResult = R"({"id":"42"})";
  // One answer for two requests: "/me" is sent first and takes it, and "/me/photos" gets an error
  // that names its path.
  sdk->ScriptGraphResponse(me);
  FacebookShareResult posted;
  posted.postId = "post-7";
  sdk->ScriptShare(posted);
  FacebookAppRequestResult invited;
  invited.requestId = "req-1";
  invited.recipients = {"a", "b"};
  sdk->ScriptAppRequest(invited);

  std::vector<std::string> answers;
  sdk->GraphRequest("/me", FacebookHttpMethod::Get, {}, [&](const FacebookGraphResult& r) {
    answers.push_back("graph " + r.rawResult);
  });
  sdk->GraphRequest("/me/photos", FacebookHttpMethod::Post, {{"caption", "hi", "", ""}},
                    [&](const FacebookGraphResult& r) { answers.push_back("graph error: " + r.error); });
  sdk->ShareLink("https://example.org", "", "", [&](const FacebookShareResult& r) {
    answers.push_back("share " + r.postId);
  });
  sdk->SendAppRequest("Come and play", [&](const FacebookAppRequestResult& r) {
    answers.push_back("request " + r.requestId + " to " + std::to_string(r.recipients.size()));
  });
  Step();
  // All four answers arrive within a single frame, in the order of the calls, although they belong
  // to different kinds of request.
  EXPECT_EQ(answers, (std::vector<std::string>{
                         R"(graph {"id":"42"})",
                         "graph error: no simulated answer for Graph API request \"/me/photos\"",
                         "share post-7", "request req-1 to 2"}));
  ASSERT_EQ(sdk->graphRequests().size(), 2u);
  EXPECT_EQ(sdk->graphRequests()[1].form[0].name, "caption");
  EXPECT_EQ(sdk->shares()[0].url, "https://example.org");
  EXPECT_EQ(sdk->appRequests(), std::vector<std::string>{"Come and play"});
}

TEST_F(FacebookSdkTest, CallsBeforeInitializationFailWithAnError) {
  std::string error;
  // Unlike early events, which only leave a warning, a dialog has a caller waiting, so the error
  // comes through the callback.
  sdk->ShareLink("https://example.org", "", "", [&](const FacebookShareResult& r) { error = r.error; });
  Step();
  EXPECT_EQ(error, "the SDK is not initialized");
}

TEST_F(FacebookSdkTest, AnswersForAnSdkThatIsGoneAreDropped) {
  bool answered = false;
  sdk->Initialize(options, [&] { answered = true; }, nullptr);
  // Both owners have to let go, the installed pointer here and the fixture's own below; either one
  // would keep the SDK alive. The completion is still pending at that time, and the Step after it
  // must not run it.
  FacebookSdk::Install(nullptr);
  sdk.reset();
  Step();
  EXPECT_FALSE(answered);
}

}  // namespace
