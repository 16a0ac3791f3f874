/*
 * Follows the Usercentrics consent view down to the Java call and back: which arguments reach the
 * platform, and how its JSON answer becomes a list of consents or a failure. Most tests use a view
 * of their own without starting the core; the one about repeated answers goes through the consent
 * service, since it counts announcements. The answer is normally given inside the show call, so a
 * show is complete as soon as it returns.
 */
#include <gtest/gtest.h>

#include "framework/consent/android_usercentrics_native_proxy.h"
#include "framework/consent/i_consent_service.h"
#include "framework/consent/usercentrics_consent_view.h"
#include "platform/android/device/consent_platform.h"
#include "tests/framework/services/services_fixture.h"

namespace {

using namespace services_testing;
using namespace Tessarin::Consent;
using platform::android::AnswerScript;
using platform::android::JavaValue;

class ConsentPlatformAdapterTest : public ServicesTest {
 protected:
  ConsentPlatformAdapterTest() {
    // These three settings come back as arguments of the first-layer call, and `shouldPauseEngine`
    // also as one of the second-layer call.
    Ship(ConsentConfig(false, R"("usercentrics": {"popupLayout": "CenterPopup", "shouldPauseEngine": false,
                                                  "forcePopupDisplay": true})"));
  }

  // The platform's answer is `text`, given inside the show call.
  void AnswerWith(const std::string& text, AnswerScript timing = AnswerScript::InCall()) {
    // Works on a copy of the current script, so settings other than the answer text and its timing
    // stay as they are.
    auto script = device->consentPlatform().script();
    script.answerText = text;
    script.answer = timing;
    device->consentPlatform().SetScript(script);
  }

  // Created before the constructor body ships the configuration, so the settings can only be
  // picked up later, not while the view is being built.
  std::shared_ptr<UsercentricsConsentView> view = std::make_shared<UsercentricsConsentView>();
};

TEST_F(ConsentPlatformAdapterTest, TheFirstLayerGetsFourArgumentsAndTheSecondTwo) {
  AnswerWith(R"({"consents": [], "shouldCollectConsent": false})");
  ASSERT_TRUE(view->Show().IsCompleted());
  ASSERT_TRUE(view->ShowLegalConsentManagement().IsCompleted());

  const std::string listener = "Lcom/tessarin/privacy/usercentrics/engineproxy/EngineProxyListener;";
  const auto first = device->CallsOf(platform::android::kConsentPlatformClass, "showFirstLayerIfNeeded");
  ASSERT_EQ(first.size(), 1u);
  EXPECT_EQ(first[0].signature, "(" + listener + "ZIZ)V");
  ASSERT_EQ(first[0].arguments.size(), 4u);
  EXPECT_EQ(first[0].arguments[0].instance()->className(), AndroidUsercentricsNativeProxy::ListenerInterface);
  EXPECT_EQ(first[0].arguments[1], JavaValue::Boolean(false));  // shouldPauseEngine
  EXPECT_EQ(first[0].arguments[2], JavaValue::Int(3));          // CenterPopup
  EXPECT_EQ(first[0].arguments[3], JavaValue::Boolean(true));   // forcePopupDisplay

  const auto second = device->CallsOf(platform::android::kConsentPlatformClass, "showSecondLayer");
  ASSERT_EQ(second.size(), 1u);
  // The second layer takes the listener and the pause flag, without layout or forced display.
  EXPECT_EQ(second[0].signature, "(" + listener + "Z)V");
  ASSERT_EQ(second[0].arguments.size(), 2u);
  EXPECT_EQ(second[0].arguments[1], JavaValue::Boolean(false));
  // The wrapper is asked for afresh on every show.
  EXPECT_EQ(device->CallsOf(platform::android::kConsentPlatformClass, "getInstance").size(), 2u);
}

TEST_F(ConsentPlatformAdapterTest, EachTemplateOfTheAnswerBecomesOneLegalConsent) {
  struct Case {
    const char* answer;
    std::vector<Consent> expected;
  };
  // The order of the templates is kept, and `shouldCollectConsent` has no influence on the result.
  // A missing `consents` key counts as an empty list, unlike a `consents` value of the wrong type,
  // which is a failure in the next test.
  const Case cases[] = {
      {R"({"consents":[{"templateId":"ocv9HNX_g","status":true},{"templateId":"Jo3xNX__p","status":false}],
          "shouldCollectConsent":true,"controllerId":"c0ntr0ller-8f2e51"})",
       {Consent(ConsentType::Legal, "ocv9HNX_g", ConsentStatus::Granted),
        Consent(ConsentType::Legal, "Jo3xNX__p", ConsentStatus::Denied)}},
      {R"({"consents":[{"templateId":"ocv9HNX_g","status":true}],"shouldCollectConsent":false})",
       {Consent(ConsentType::Legal, "ocv9HNX_g", ConsentStatus::Granted)}},
      {R"({"consents":[],"shouldCollectConsent":false})", {}},
      {R"({"shouldCollectConsent":true})", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    AnswerWith(c.answer);
    const auto shown = view->Show();
    ASSERT_TRUE(shown.IsCompleted());
    EXPECT_EQ(shown.Result(), ConsentViewResult(c.expected));
    // The answer is summed up, never logged whole: it may carry the user's identifiers.
    EXPECT_TRUE(log.Contains("shouldCollectConsent: "));
    // The log is not cleared between the rows, so the identifier from the first answer is looked
    // for again after each later one.
    EXPECT_FALSE(log.Contains("c0ntr0ller-8f2e51"));
    EXPECT_FALSE(log.Contains("templateId"));
  }
}

TEST_F(ConsentPlatformAdapterTest, AnAnswerThatCannotBeReadEndsTheShowAsAFailure) {
  // Covers text that is not JSON, a root that is not an object, `consents` that is not an array,
  // and entries whose template id is missing or empty or whose status is missing or not a boolean.
  // One such entry is enough to fail the answer.
  for (const char* answer : {"not json at all", "[1, 2]", R"({"consents": 5})", R"({"consents": {"a": 1}})",
                             R"({"consents": [{"status": true}]})", R"({"consents": [{"templateId": "", "status": true}]})",
                             R"({"consents": [{"templateId": "ocv9HNX_g", "status": "yes"}]})",
                             R"({"consents": [{"templateId": "ocv9HNX_g"}]})"}) {
    SCOPED_TRACE(answer);
    // Without this the error count below would add up over the answers and no longer be 1.
    log.Clear();
    AnswerWith(answer);
    const auto shown = view->Show();
    ASSERT_TRUE(shown.IsCompleted());
    EXPECT_EQ(shown.Result().Error(), AndroidUsercentricsNativeProxy::UnreadableAnswerFailure);
    EXPECT_EQ(log.Count(engine::LogType::Error, "The consent platform's answer cannot be read"), 1);
    // A view left showing would turn the next pass of the loop into a busy show, which answers
    // with an empty list instead of this failure.
    EXPECT_FALSE(view->isShowing());
  }
}

TEST_F(ConsentPlatformAdapterTest, ARepeatedAnswerIsIgnored) {
  ASSERT_TRUE(StartCore());
  auto consent = Service<IConsentService>();
  int announced = 0;
  auto subscription = consent->ConsentStatusChanged().Subscribe(
      [&](ConsentType, const std::optional<std::string>&, ConsentStatus) { ++announced; });
  // The first answer comes after 100 ms and completes the ask; the listener is called three times
  // in all.
  AnswerWith(R"({"consents":[{"templateId":"ocv9HNX_g","status":true}],"shouldCollectConsent":false})",
             AnswerScript::After(100ms).Repeated(3));

  const auto ask = consent->AskForConsentAsync(ConsentType::Legal);
  ASSERT_TRUE(Await(driver, ask));
  // Gives the repeated answers time to arrive after the ask has ended. All three reach the
  // listener, as counted below, but just one is announced.
  driver.RunFor(1.0f);
  EXPECT_EQ(device->CallsOf(platform::android::kConsentPlatformClass, "showFirstLayerIfNeeded").size(), 1u);
  const auto answers = device->listenerCalls();
  EXPECT_EQ(std::count_if(answers.begin(), answers.end(), [](const auto& call) { return call.method == "ResponseReceived"; }),
            3);
  EXPECT_EQ(announced, 1);
  EXPECT_EQ(consent->GetConsentStatus("ocv9HNX_g"), ConsentStatus::Granted);
}

TEST_F(ConsentPlatformAdapterTest, ABusyViewAnswersASecondShowAtOnceWithNothing) {
  // Without an answer the first show stays open, which keeps the view busy for the second.
  AnswerWith(R"({"consents":[],"shouldCollectConsent":false})", AnswerScript::NoAnswer());
  const auto first = view->Show();
  EXPECT_FALSE(first.IsCompleted());
  const auto second = view->Show();
  ASSERT_TRUE(second.IsCompleted());
  // The refused show is not a failure for its caller: it completes with an empty list, and the
  // error appears only in the log. The platform is not called a second time.
  EXPECT_EQ(second.Result(), ConsentViewResult(std::vector<Consent>{}));
  EXPECT_EQ(log.Count(engine::LogType::Error, UsercentricsConsentView::BusyShowError), 1);
  EXPECT_EQ(device->CallsOf(platform::android::kConsentPlatformClass, "showFirstLayerIfNeeded").size(), 1u);
}

TEST_F(ConsentPlatformAdapterTest, WithoutAPlatformImplementationTheShowFaults) {
  auto registry = std::make_shared<Tessarin::TypeRegistry>();
  registry->Register<IConsentView>("Tessarin.Consent.IConsentView").Interface();
  registry->Register<UsercentricsConsentView>("Tessarin.Consent.UsercentricsConsentView").Bases<IConsentView>();
  // The wrapper is registered as abstract and no subclass follows, so no implementation can be
  // found for it.
  registry->Register<UsercentricsNativeProxyWrapper>("Tessarin.Consent.UsercentricsNativeProxyWrapper").Abstract();
  Tessarin::Utility::ReflectionUtility::UseRegistry(registry);

  const auto shown = view->Show();
  // A missing implementation faults the task with an exception, whereas an unreadable answer
  // completes it with an error in the result. In both cases the view is free again afterwards.
  ASSERT_TRUE(shown.IsFaulted());
  EXPECT_THROW(shown.Result(), Tessarin::InvalidOperationException);
  EXPECT_FALSE(view->isShowing());
}

}  // namespace
