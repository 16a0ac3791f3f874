/*
 * Checks the consent service against a simulated Android device: which questions it puts, in what
 * order, what it announces and what it reports afterwards. A test ships a configuration and starts
 * the core through StartWith, then scripts the device and asks, either running frames until the
 * answer comes or using AnswerAtOnce to have it inside the call. Announcements gathers both
 * service events in one list, so their order relative to each other can be compared. A script has
 * to be in place before the ask it is meant for.
 */
#include <gtest/gtest.h>

#include <functional>
#include <thread>

#include "framework/consent/consent_service.h"
#include "framework/consent/i_consent_service.h"
#include "platform/android/device/advertising_id_provider.h"
#include "platform/android/device/consent_platform.h"
#include "tests/framework/services/services_fixture.h"

namespace {

using namespace services_testing;
using namespace Tessarin::Consent;
using platform::android::ConsentLayer;
using platform::android::ConsentUser;
using platform::android::JavaException;
using platform::android::SystemConsentTemplates;

// Probe for the legal answers. It has to be one of SystemConsentTemplates, because an id that no
// answer mentions stays Unknown, as "unknown-template" does further down.
const std::string kFirebaseTemplate = "42vRvlulK96R-F";

// What the consent service announced, in order, and on which threads.
struct Announcements {
  // Both handlers append here, so the order across the two events is kept. A consent without a
  // template id is written with "-", as in "status AdvertisingIdentifier - Granted".
  Strings lines;
  // Grows in step with lines: entry i is the thread that delivered line i.
  std::vector<std::thread::id> threads;
  engine::Subscription status;
  engine::Subscription changed;

  // The handlers capture this, so the object must stay where it is once it follows a service. It
  // must not be copied or moved afterwards.
  void Follow(IConsentService& service) {
    status = service.ConsentStatusChanged().Subscribe(
        [this](ConsentType type, const std::optional<std::string>& id, ConsentStatus value) {
          lines.push_back("status " + ToString(type) + " " + id.value_or("-") + " " + ToString(value));
          threads.push_back(std::this_thread::get_id());
        });
    changed = service.ConsentChanged().Subscribe([this](ConsentType type) {
      lines.push_back("changed " + ToString(type));
      threads.push_back(std::this_thread::get_id());
    });
  }
};

class ConsentServiceTest : public ServicesTest {
 protected:
  // The configuration must be shipped before the core starts, since the start reads it. EXPECT is
  // used because the ASSERT macros cannot stand in a function that returns a value; a failed start
  // therefore does not stop the test here.
  std::shared_ptr<IConsentService> StartWith(const std::string& config) {
    Ship(config);
    EXPECT_TRUE(StartCore()) << Core::staticSetUpError();
    return Service<IConsentService>();
  }
  // The phone's user answers inside the show call, as do the platform and the identifier.
  void AnswerAtOnce(ConsentUser user = {}) {
    // Each script is copied, changed and set back, so settings not named here, such as
    // limitAdTracking, keep their earlier value. Nothing changes on the device until SetScript.
    auto consent = device->consentPlatform().script();
    consent.user = std::move(user);
    // An answer inside the call lets a test check IsCompleted right after asking, without running
    // a frame.
    consent.answer = platform::android::AnswerScript::InCall();
    device->consentPlatform().SetScript(consent);
    auto advertising = device->advertisingId().script();
    advertising.answer = platform::android::AnswerScript::InCall();
    device->advertisingId().SetScript(advertising);
  }
};

// The default configuration makes the service ask by itself during the start. The test looks at
// the state while the question is open, then runs frames until the announcements are complete.
TEST_F(ConsentServiceTest, TheStartAsksOnceForAllAndAnnouncesEachConsentThenEachTypeOnTheMainThread) {
  auto consent = StartWith(ConsentConfig());
  ASSERT_TRUE(consent);
  // The service has started while its question waits: the platform shows its first layer,
  // nothing is decided and the advertising identifier has not been asked for yet.
  EXPECT_TRUE(consent->IsInitialized());
  EXPECT_EQ(device->consentPlatform().screen().layer, ConsentLayer::First);
  EXPECT_EQ(consent->GetConsentStatus(kFirebaseTemplate), ConsentStatus::Unknown);
  // An empty call list shows that the two views are asked one after the other: the identifier's
  // turn comes only after the legal answer.
  EXPECT_TRUE(device->CallsOf(platform::android::kAdvertisingIdClass, "fetchAdvertisingIdInfo").empty());

  Announcements announced;
  announced.Follow(*consent);
  // Eight lines are one status for each of five legal templates, one for the identifier and two
  // "changed" lines. A different number of system templates needs a different number here.
  ASSERT_TRUE(driver.RunUntil([&] { return announced.lines.size() == 8; }, 5.0f)) << announced.lines.size();

  Strings expected;
  // All statuses come before the first "changed" line, and the legal ones follow the order of
  // SystemConsentTemplates.
  for (const std::string& id : SystemConsentTemplates()) expected.push_back("status Legal " + id + " Granted");
  expected.insert(expected.end(), {"status AdvertisingIdentifier - Granted", "changed Legal",
                                   "changed AdvertisingIdentifier"});
  EXPECT_EQ(announced.lines, expected);
  // The test thread drives the frames and so plays the main thread. Together with the check of the
  // answers below, this proves that the service carries the result over from another thread.
  for (const auto& thread : announced.threads) EXPECT_EQ(thread, std::this_thread::get_id());
  // Both answers came from the device's own thread.
  auto answers = device->listenerCalls();
  // The device also records calls to other listeners, such as the one for the app instance id, so
  // only the two consent listeners are kept before counting.
  std::erase_if(answers, [](const auto& call) {
    return call.interfaceName != platform::android::kConsentListenerInterface &&
           call.interfaceName != platform::android::kAdvertisingIdListenerInterface;
  });
  ASSERT_EQ(answers.size(), 2u);
  EXPECT_EQ(answers[0].method, "ResponseReceived");
  EXPECT_EQ(answers[1].method, "AdvertisingIdInfoReceived");
  for (const auto& answer : answers) EXPECT_NE(answer.thread, std::this_thread::get_id());
  EXPECT_EQ(consent->GetConsentStatus(kFirebaseTemplate), ConsentStatus::Granted);
}

// Covers three ways in which the legal view can fail and their two outcomes: a failure the
// platform reports ends in a result with an error text, while an exception thrown by the call
// itself faults the ask.
TEST_F(ConsentServiceTest, AFailingLegalViewStopsTheAskBeforeTheAdvertisingIdentifierAndAppliesNothing) {
  struct Case {
    const char* name;
    // Applied after the core has started and before the ask, so the failure hits the question of
    // the test and not the start.
    std::function<void(platform::android::SimulatedDevice&)> script;
    std::optional<std::string> error;  // none: the ask faults with a Java exception
  };
  const Case cases[] = {
      {"platform failure",
       [](auto& d) {
         auto s = d.consentPlatform().script();
         s.failure = "network down";
         d.consentPlatform().SetScript(s);
       },
       "network down"},
      {"unreadable answer",
       [](auto& d) {
         auto s = d.consentPlatform().script();
         // This is well-formed JSON, but "consents" is a number where a list of consents is
         // needed, so the failure arises in reading the answer and not in parsing the text.
         s.answerText = "{\"consents\": 5}";
         d.consentPlatform().SetScript(s);
       },
       "The consent platform's answer cannot be read."},
      {"Java exception",
       [](auto& d) {
         d.ThrowOnCall(platform::android::kConsentPlatformClass, "showFirstLayerIfNeeded",
                       "java.lang.IllegalStateException", "no activity");
       },
       std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    // With false the start asks nothing by itself, which leaves time to follow the service and set
    // the failure before the first question.
    auto consent = StartWith(ConsentConfig(false));
    Announcements announced;
    announced.Follow(*consent);
    c.script(*device);

    const auto ask = consent->AskForConsentAsync(ConsentType::All);
    ASSERT_TRUE(Await(driver, ask));
    if (c.error) {
      // A reported failure still completes the ask normally. Result() can be read and has an
      // error, but no consents.
      ASSERT_FALSE(ask.IsFaulted());
      EXPECT_EQ(ask.Result().Error(), c.error);
      EXPECT_FALSE(ask.Result().Consents());
    } else {
      // Result() of a faulted ask rethrows the Java exception, so callers have to expect it there.
      EXPECT_THROW(ask.Result(), JavaException);
    }
    // One failure must leave no trace: the identifier is not asked for, nothing is announced and
    // the legal status stays Unknown.
    EXPECT_TRUE(device->CallsOf(platform::android::kAdvertisingIdClass, "fetchAdvertisingIdInfo").empty());
    EXPECT_TRUE(announced.lines.empty());
    EXPECT_EQ(consent->GetConsentStatus(kFirebaseTemplate), ConsentStatus::Unknown);
  }
}

// Walks through configurations that yield no usable view, plus one that names the same view twice,
// and checks both the supported types and what an ask then returns.
TEST_F(ConsentServiceTest, TheConfiguredViewsDecideWhatCanBeAskedFor) {
  const std::string usercentrics = "Tessarin.Consent.UsercentricsConsentView";
  struct Case {
    const char* name;
    std::string entries;  // the configuration list; empty: no "consent" node at all
    ConsentType supported;
    // Null means that the log is not checked for this case. It does not claim that the log stays
    // empty.
    const char* loggedError;
  };
  const Case cases[] = {
      {"no consent node", "", ConsentType::None, "'ConsentConfigNode' is not set up."},
      {"unknown view type",
       R"([{"consentType": "Legal", "consentViewTypeName": "Tessarin.Consent.NoSuchView"}])", ConsentType::None,
       "consent view type 'Tessarin.Consent.NoSuchView' not found"},
      {"a type that is no consent view",
       R"([{"consentType": "Legal", "consentViewTypeName": "Tessarin.Consent.ConsentService"}])", ConsentType::None,
       "'Tessarin.Consent.ConsentService' is not a consent view"},
      {"an automatic entry without a view",
       R"([{"consentType": "Legal", "consentViewTypeName": "", "askForConsentAutomatically": true}])",
       ConsentType::None, nullptr},
      {"two entries of one view",
       R"([{"consentType": "Legal", "consentViewTypeName": ")" + usercentrics +
           R"("}, {"consentType": "AdvertisingIdentifier", "consentViewTypeName": ")" + usercentrics + R"("}])",
       ConsentType::All, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    // The configuration errors are logged during the start, so the log is emptied just before it.
    // Otherwise the count of exactly one could include messages of the previous case.
    log.Clear();
    const std::string node =
        c.entries.empty() ? "" : R"("consent": {"consentTypeViewConfigurations": )" + c.entries + "}";
    // The supported types are read from the concrete class, hence the cast. It also proves which
    // implementation was made.
    auto consent = std::dynamic_pointer_cast<ConsentService>(StartWith("{" + node + "}"));
    ASSERT_TRUE(consent);
    EXPECT_EQ(consent->supportedConsentTypes(), c.supported);
    if (c.loggedError) {
      EXPECT_EQ(log.Count(engine::LogType::Error, c.loggedError), 1);
    }
    // This holds even for the entry with askForConsentAutomatically set: without a view there is
    // nothing to show.
    EXPECT_TRUE(device->CallsOf(platform::android::kConsentPlatformClass, "showFirstLayerIfNeeded").empty());

    // Nothing is ever asked that no view supports.
    const auto none = consent->AskForConsentAsync(ConsentType::None);
    ASSERT_TRUE(none.IsCompleted());
    // Asking for no type is a success with an empty list, not an error, and it completes at once.
    EXPECT_EQ(none.Result(), ConsentViewResult(std::vector<Consent>{}));
    const auto all = consent->AskForConsentAsync(ConsentType::All);
    ASSERT_TRUE(Await(driver, all));
    // Two failures are told apart. Where nothing is supported, All is refused as unsupported; with
    // the doubled view both types are supported, yet the ask ends with a view mismatch.
    EXPECT_EQ(all.Result().Error(), c.supported == ConsentType::All ? ConsentService::ViewMismatchFailure
                                                                      : ConsentService::UnsupportedTypeFailure);
  }
}

// One ask with mixed answers is made first, then the same state is read by type, by bitmask and by
// template id.
TEST_F(ConsentServiceTest, ConsentsAreReadBySingleTypeOrByTemplate) {
  auto consent = StartWith(ConsentConfig(false));
  // Before any answer the advertising identifier is still one consent, undecided.
  EXPECT_EQ(consent->GetConsents(ConsentType::AdvertisingIdentifier),
            std::vector<Consent>{Consent(ConsentType::AdvertisingIdentifier, ConsentStatus::Unknown)});

  // One template is granted and one denied by name. The templates the user does not mention are
  // expected as Denied too, as the list built below shows.
  AnswerAtOnce({ConsentUser::Choice::Custom, {{kFirebaseTemplate, true}, {"ocv9HNX_g", false}}});
  auto advertising = device->advertisingId().script();
  // Limited tracking is what turns the identifier's consent into Denied. The script is read after
  // AnswerAtOnce, so the in-call answer is kept.
  advertising.limitAdTracking = true;
  device->advertisingId().SetScript(advertising);
  ASSERT_TRUE(consent->AskForConsentAsync(ConsentType::All).IsCompleted());

  struct Case {
    ConsentType type;
    std::vector<Consent> expected;
    // None and All are not single types: both give an empty list and one warning, so an empty list
    // alone does not mean that nothing was decided.
    bool warns;
  };
  std::vector<Consent> legal;
  for (const std::string& id : SystemConsentTemplates()) {
    legal.emplace_back(ConsentType::Legal, id, id == kFirebaseTemplate ? ConsentStatus::Granted : ConsentStatus::Denied);
  }
  const Case cases[] = {
      {ConsentType::Legal, legal, false},
      {ConsentType::AdvertisingIdentifier, {Consent(ConsentType::AdvertisingIdentifier, ConsentStatus::Denied)}, false},
      {ConsentType::None, {}, true},
      {ConsentType::All, {}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ToString(c.type));
    // Emptied for each type, so that a warning from None is not counted again for All.
    log.Clear();
    EXPECT_EQ(consent->GetConsents(c.type), c.expected);
    EXPECT_EQ(log.Count(engine::LogType::Warning, "does not support 'consentType' parameter in form of bitmask"),
              c.warns ? 1 : 0);
  }
  EXPECT_EQ(consent->GetConsentStatus(kFirebaseTemplate), ConsentStatus::Granted);
  EXPECT_EQ(consent->GetConsentStatus("ocv9HNX_g"), ConsentStatus::Denied);
  EXPECT_EQ(consent->GetConsentStatus("unknown-template"), ConsentStatus::Unknown);
}

// First grants everything through a normal ask, then changes the scripted user to DenyAll and
// opens the management, so the final Denied can only come from the second layer.
TEST_F(ConsentServiceTest, ConsentManagementShowsTheSecondLayerAndAppliesTheNewChoice) {
  auto consent = StartWith(ConsentConfig(false));
  AnswerAtOnce();
  ASSERT_TRUE(consent->AskForConsentAsync(ConsentType::Legal).IsCompleted());
  ASSERT_EQ(consent->GetConsentStatus(kFirebaseTemplate), ConsentStatus::Granted);

  AnswerAtOnce({ConsentUser::Choice::DenyAll, {}});
  Announcements announced;
  // Followed only after the first ask, so that the last line recorded belongs to the management.
  announced.Follow(*consent);
  const auto management = consent->OpenConsentManagementAsync();
  ASSERT_TRUE(management.IsCompleted());
  ASSERT_TRUE(management.Result().IsSuccess());
  // The result holds one consent for each system template, the same extent as a first answer.
  EXPECT_EQ(management.Result().Consents()->size(), SystemConsentTemplates().size());
  EXPECT_EQ(consent->GetConsentStatus(kFirebaseTemplate), ConsentStatus::Denied);
  EXPECT_EQ(announced.lines.back(), "changed Legal");
  EXPECT_EQ(device->CallsOf(platform::android::kConsentPlatformClass, "showSecondLayer").size(), 1u);
}

// A view for another type does not stand in for the legal one. The missing view is reported as an
// error in a completed result, not as an exception.
TEST_F(ConsentServiceTest, WithoutAViewForExactlyLegalThereIsNoConsentManagement) {
  auto consent = StartWith(R"({"consent": {"consentTypeViewConfigurations": [
      {"consentType": "AdvertisingIdentifier",
       "consentViewTypeName": "Tessarin.AdvertisingId.AdvertisingIdentifierConsentView"}]}})");
  const auto management = consent->OpenConsentManagementAsync();
  ASSERT_TRUE(management.IsCompleted());
  EXPECT_EQ(management.Result().Error(), ConsentService::NoManagementViewFailure);
}

}  // namespace
