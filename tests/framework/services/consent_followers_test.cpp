/*
 * Starts the core with a scripted consent platform and compares the complete list of on/off values
 * sent to the analytics and crash report classes in Java. The lists grow over a test, so a
 * repeated or missing switch shows up as a wrong length. One test has the consent decided during
 * the start, the other begins undecided and decides it later.
 */
#include <gtest/gtest.h>

#include "framework/consent/i_consent_service.h"
#include "platform/android/device/advertising_id_provider.h"
#include "platform/android/device/crash_report_bridge.h"
#include "platform/android/device/firebase_analytics_bridge.h"
#include "tests/framework/services/services_fixture.h"

namespace {

using namespace services_testing;
using Tessarin::Consent::ConsentType;
using Tessarin::Consent::IConsentService;
using platform::android::AnswerScript;
using platform::android::ConsentUser;

// Analytics and crash reports follow the legal consent of the Firebase template: what each
// sends to Java, in order, for the same story of the user's choices.
class ConsentFollowersTest : public ServicesTest {
 protected:
  struct Switch {
    const char* name;
    const char* javaClass;
    const char* method;
  };

  // Changes just the user's choice and the two answer times in the current scripts. With answers
  // given inside the call, asking completes without any frames, which the IsCompleted checks after
  // OpenConsentManagementAsync rely on.
  void UserAnswersAtOnce(ConsentUser::Choice choice) {
    auto consent = device->consentPlatform().script();
    consent.user = {choice, {}};
    consent.answer = AnswerScript::InCall();
    device->consentPlatform().SetScript(consent);
    auto advertising = device->advertisingId().script();
    advertising.answer = AnswerScript::InCall();
    device->advertisingId().SetScript(advertising);
  }

  // Takes the first argument of every recorded call, in call order.
  std::vector<bool> Sent(const Switch& target) const {
    std::vector<bool> values;
    for (const auto& arguments : ArgumentsOf(target.javaClass, target.method)) values.push_back(arguments[0].boolValue());
    return values;
  }

  static constexpr Switch kSwitches[] = {
      {"analytics", platform::android::kFirebaseAnalyticsClass, "setConsent"},
      {"crash reports", platform::android::kCrashReportClass, "setCrashlyticsCollectionEnabled"},
  };
};

TEST_F(ConsentFollowersTest, AConsentKnownAtTheStartIsSentAndALaterWithdrawalToo) {
  // Scripted before the start, because with `ConsentConfig(true)` the consent is asked for while
  // the core starts.
  UserAnswersAtOnce(ConsentUser::Choice::AcceptAll);
  Ship(ConsentConfig(true));
  ASSERT_TRUE(StartCore()) << Core::staticSetUpError();
  for (const Switch& target : kSwitches) EXPECT_EQ(Sent(target), std::vector<bool>{true}) << target.name;

  UserAnswersAtOnce(ConsentUser::Choice::DenyAll);
  ASSERT_TRUE(Service<IConsentService>()->OpenConsentManagementAsync().IsCompleted());
  // The earlier `true` stays in the list; the withdrawal adds one `false` behind it.
  for (const Switch& target : kSwitches) EXPECT_EQ(Sent(target), (std::vector<bool>{true, false})) << target.name;
}

TEST_F(ConsentFollowersTest, AnUndecidedStartSwitchesCollectionOffUntilTheLegalConsentArrives) {
  Ship(ConsentConfig(false));
  ASSERT_TRUE(StartCore()) << Core::staticSetUpError();
  auto consent = Service<IConsentService>();
  Step(5);
  // Nothing is collected on a guess: "denied" goes to the SDKs at once.
  for (const Switch& target : kSwitches) EXPECT_EQ(Sent(target), std::vector<bool>{false}) << target.name;

  // The advertising identifier alone is no legal consent.
  const auto advertising = consent->AskForConsentAsync(ConsentType::AdvertisingIdentifier);
  ASSERT_TRUE(Await(driver, advertising));
  // Still a single `false`: the identifier's answer neither switches collection on nor repeats the
  // value.
  for (const Switch& target : kSwitches) EXPECT_EQ(Sent(target), std::vector<bool>{false}) << target.name;

  // Leaves the platform's answer time as it was, so the ask below is awaited rather than expected
  // to be complete at once.
  auto script = device->consentPlatform().script();
  script.user = {ConsentUser::Choice::AcceptAll, {}};
  device->consentPlatform().SetScript(script);
  ASSERT_TRUE(Await(driver, consent->AskForConsentAsync(ConsentType::Legal)));
  for (const Switch& target : kSwitches) EXPECT_EQ(Sent(target), (std::vector<bool>{false, true})) << target.name;

  UserAnswersAtOnce(ConsentUser::Choice::DenyAll);
  ASSERT_TRUE(consent->OpenConsentManagementAsync().IsCompleted());
  for (const Switch& target : kSwitches) EXPECT_EQ(Sent(target), (std::vector<bool>{false, true, false})) << target.name;
}

}  // namespace
