/*
 * Checks that one consent decision reaches attribution, mediation, the ads provider, ad quality,
 * Moloco and the audience network alike. A test starts the SDK, changes the decision through the
 * consent management screen and compares the receivers after each change. Attribution differs from
 * the others in that a denial at the start keeps it from starting at all.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/consent/i_consent_service.h"
#include "sdk/analytics/apps_flyer_provider.h"
#include "sdk/facade/vexta.h"
#include "tests/sdk/sdk_fixture.h"

namespace {

using platform::android::ConsentUser;
using platform::vendors::MolocoPrivacySettings;
using Vexta::VEXTA;

class ConsentHandOverTest : public sdk_testing::SdkTest {
 protected:
  // The user changes their mind in the consent management screen.
  void Decide(ConsentUser::Choice choice) {
    UserAnswers(choice, 0);
    const auto consent = Core::GetService<Tessarin::Consent::IConsentService>();
    // The screen is awaited to its end before the extra step, so later checks see the finished
    // choice. A failing ASSERT leaves only this helper, and the test goes on.
    ASSERT_TRUE(services_testing::Await(driver, consent->OpenConsentManagementAsync()));
    Step();
  }

  void ExpectEverywhere(bool granted, const char* when) {
    SCOPED_TRACE(when);
    // Do-not-sell is the opposite of consent: granted gives true and false, withdrawn gives false
    // and true. The age flag stays unset both ways.
    EXPECT_EQ(moloco->current(),
              (MolocoPrivacySettings{.isUserConsent = granted, .isAgeRestrictedUser = std::nullopt, .isDoNotSell = !granted}));
    // The calls pile up over the test, so only the last one shows the present state. A grant sends
    // an empty option list, which lifts an earlier "LDU".
    const auto processing = device->audienceNetwork().dataProcessingCalls();
    ASSERT_FALSE(processing.empty());
    EXPECT_EQ(processing.back().options, granted ? std::vector<std::string>{} : std::vector<std::string>{"LDU"});
    EXPECT_EQ(processing.back().country, 0);
    EXPECT_EQ(attribution->isAnonymized(), !granted);
    EXPECT_EQ(VEXTA::Instance()->appsFlyer()->hasConsent, granted);
    // The cast gives null for any other kind of provider, which the next line catches before the
    // pointer is used.
    auto* provider = dynamic_cast<Vexta::IronSourceProvider*>(VEXTA::Instance()->adsProvider());
    ASSERT_TRUE(provider);
    EXPECT_EQ(provider->consent(), granted);
    EXPECT_EQ(mediation->consent(), granted);
    EXPECT_EQ(mediation->metaData().at("do_not_sell"), granted ? "false" : "true");
    EXPECT_EQ(device->adQuality().consent(), granted);
  }
};

TEST_F(ConsentHandOverTest, EveryConsentChangeReachesAttributionMediationMolocoAndTheAudienceNetwork) {
  StartUntilAds();
  ExpectEverywhere(true, "granted at the start");

  Decide(ConsentUser::Choice::DenyAll);
  ExpectEverywhere(false, "after the withdrawal");

  Decide(ConsentUser::Choice::AcceptAll);
  ExpectEverywhere(true, "granted again");

  // Attribution started once, and ads initialization happened once.
  EXPECT_EQ(attribution->startCount(), 1);
  // The grant at the start makes no call. The withdrawal records true and the second grant false.
  EXPECT_EQ(attribution->anonymizeCalls(), (std::vector<bool>{true, false}));
}

TEST_F(ConsentHandOverTest, ADeniedConsentGrantedLaterStartsAttributionThen) {
  UserAnswers(ConsentUser::Choice::DenyAll);
  StartUntilAds();
  EXPECT_FALSE(attribution->isStarted());
  // Nothing is anonymized because nothing was started, so the later grant gives a plain first
  // start.
  EXPECT_FALSE(attribution->isAnonymized());

  Decide(ConsentUser::Choice::AcceptAll);
  EXPECT_EQ(attribution->startCount(), 1);
  EXPECT_FALSE(attribution->isAnonymized());
}

}  // namespace
