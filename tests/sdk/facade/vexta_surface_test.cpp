/*
 * Exercises the static surface of the facade: starting and destroying it, following core restarts,
 * crash report keys, pause and resume, consent, review mode and the forwarding of ad calls and
 * events. Most tests ship an app with the attribution keys, start the facade, advance the driver
 * and then read the log, the fake device or counters fed by subscriptions. A second fixture builds
 * fake mechanisms into the facade through its static part types. Their shared call journal and
 * public events let a test check both directions, from facade to mechanism and from mechanism to
 * facade and analytics.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/lifetime.h"
#include "framework/consent/i_consent_service.h"
#include "framework/firebase/i_firebase_remote_config_service.h"
#include "platform/android/device/advertising_id_provider.h"
#include "sdk/facade/qd_core_modules.h"
#include "sdk/facade/vexta.h"
#include "tests/sdk/fake_mechanisms.h"
#include "tests/sdk/sdk_fixture.h"

namespace {

using namespace sdk_testing;
using platform::android::ConsentUser;
using platform::android::JavaValue;
using Vexta::VEXTA;

class VextaSurfaceTest : public SdkTest {
 protected:
  // Counts entries of plain log level only; warnings are counted directly on the log where a test
  // needs them.
  int LogCount(const std::string& text) const { return log.Count(engine::LogType::Log, text); }
};

// The static calls must stay harmless once the facade is gone: starting again creates no new
// object, and queries answer with an empty string or false.
TEST_F(VextaSurfaceTest, ASecondStartDoesNothingAndADestroyedFacadeStaysGone) {
  ShipApp(AttributionKeys());
  VEXTA::StartVEXTA();
  VEXTA* first = VEXTA::Instance();
  VEXTA::StartVEXTA();
  EXPECT_EQ(engine::FindObjectsOfType<VEXTA>().size(), 1u);
  EXPECT_EQ(VEXTA::Instance(), first);
  for (const char* child : {"WhitelistMechanism", "DeviceRegionMechanism", "AnalyticsTracker"}) {
    EXPECT_TRUE(first->transform()->Find(child)) << child;
  }

  engine::Destroy(first->gameObject());
  // Destruction takes effect as the engine advances, so the checks for a missing instance come
  // after this step.
  Step();
  EXPECT_EQ(VEXTA::Instance(), nullptr);
  VEXTA::StartVEXTA();
  EXPECT_TRUE(engine::FindObjectsOfType<VEXTA>().empty());
  EXPECT_EQ(VEXTA::GetLocalParameter("AppsFlyer_appId"), "");
  EXPECT_FALSE(VEXTA::IsRewardedReady("shop", true));
}

// Counts a log line to see how often the handler ran. The core is already up when the facade
// starts, which must give one run; raising the success event again by hand must not add another; a
// real stop and start must bring the count to 2.
TEST_F(VextaSurfaceTest, TheCoreHandlerRunsOncePerCoreStartAlsoWhenTheCoreWasUpBefore) {
  ShipApp(AttributionKeys());
  ASSERT_TRUE(Core::IsInitialized()) << Core::staticSetUpError();
  VEXTA::StartVEXTA();
  EXPECT_EQ(LogCount(VEXTA::CoreInitializationLog), 1);
  Core::InitializationSucceeded().Invoke();
  EXPECT_EQ(LogCount(VEXTA::CoreInitializationLog), 1);

  // A new core start is followed again, without a second consent subscription.
  bool stopped = false;
  // Stopping the core is asynchronous. The callback sets the flag, and the new start has to wait
  // for it.
  Core::Deinitialize([&] { stopped = true; });
  ASSERT_TRUE(driver.RunUntil([&] { return stopped; }, 5.0f));
  Core::Initialize();
  ASSERT_TRUE(driver.RunUntil([] { return Core::IsInitialized(); }, 5.0f));
  EXPECT_EQ(LogCount(VEXTA::CoreInitializationLog), 2);
  // Fetched after the restart, so that the service belongs to the core now running.
  const auto consent = Core::GetService<Tessarin::Consent::IConsentService>();
  int changes = 0;
  engine::Subscription count = consent->ConsentChanged().Subscribe([&](auto) { ++changes; });
  // The line may have been logged before, so only the increase from here on is compared.
  const int before = LogCount("VEXTA :: OnConsentChanged");
  ASSERT_TRUE(services_testing::Await(driver, consent->AskForConsentAsync(Tessarin::Consent::ConsentType::Legal)));
  Step();
  // Without this check the next comparison would also hold for 0 changes and 0 log lines, proving
  // nothing. With a doubled subscription, one change would log two lines and fail it.
  EXPECT_GT(changes, 0);
  EXPECT_EQ(LogCount("VEXTA :: OnConsentChanged") - before, changes);
}

TEST_F(VextaSurfaceTest, CrashReportsCarryTheSdkVersionAndEveryModuleRow) {
  ShipApp(AttributionKeys());
  VEXTA::StartVEXTA();
  const auto keys = device->crashReports().customKeys();
  EXPECT_EQ(keys.at("VEXTA Version"), JavaValue::String("1.55.1"));
  const auto& modules = Vexta::QDCoreModules::Modules();
  EXPECT_EQ(modules.size(), 39u);
  EXPECT_EQ(modules.at("Product Name"), "Brindlemarch");
  // Each row of the module table must appear as a crash report key with its version as a string
  // value. A missing key makes at() throw, which also fails the test.
  for (const auto& [module, version] : modules) EXPECT_EQ(keys.at(module), JavaValue::String(version)) << module;
  EXPECT_EQ(Vexta::QDCoreModules::VersionOf(Vexta::QDCoreModules::CrossPromoModule), "6.3.1.0");
  EXPECT_EQ(Vexta::QDCoreModules::VersionOf("no.such.module"), "");
}

// Four notifications are sent: a resume without a pause raises nothing, the pause sets isPaused,
// the next resume raises the event once, and a repeated resume leaves the count at 1.
TEST_F(VextaSurfaceTest, OnlyAResumeAfterAPauseRaisesBackFromBackground) {
  ShipApp(AttributionKeys());
  VEXTA::StartVEXTA();
  Step();
  int raised = 0;
  engine::Subscription back = VEXTA::BackFromBackgroundEvent().Subscribe([&] { ++raised; });
  engine.NotifyApplicationPause(false);
  EXPECT_EQ(raised, 0);
  engine.NotifyApplicationPause(true);
  EXPECT_TRUE(VEXTA::Instance()->isPaused());
  engine.NotifyApplicationPause(false);
  engine.NotifyApplicationPause(false);
  EXPECT_EQ(raised, 1);
}

TEST_F(VextaSurfaceTest, FacebookInitializationIsAnnouncedOnce) {
  int raised = 0;
  // Subscribed before the start, so an announcement during start-up is counted as well.
  engine::Subscription fb = VEXTA::FbInitComplete().Subscribe([&] { ++raised; });
  StartUntilAds();
  ASSERT_TRUE(driver.RunUntil([&] { return raised > 0; }, 5.0f));
  // Keeps the engine going after the first announcement, to give a second one the chance to show
  // up.
  Step(10);
  EXPECT_EQ(raised, 1);
}

// With the dialog ignored, a readiness query logs the warning once. After the user accepts and
// initialization completes, a further request must leave that count at 1.
TEST_F(VextaSurfaceTest, TheConsentWarningPrecedesRequestsOnlyWhileConsentIsUndecided) {
  UserAnswers(ConsentUser::Choice::Ignore);
  ShipApp(AttributionKeys());
  VEXTA::StartVEXTA();
  Step(2);
  EXPECT_FALSE(VEXTA::IsInterstitialReady("shop"));
  EXPECT_EQ(log.Count(engine::LogType::Warning, VEXTA::ConsentUndefinedWarning), 1);
  ASSERT_TRUE(device->consentPlatform().AcceptAll());
  ASSERT_TRUE(driver.RunUntil([] { return VEXTA::InitializationComplete(); }, 5.0f));
  VEXTA::ShowBanner();
  EXPECT_EQ(log.Count(engine::LogType::Warning, VEXTA::ConsentUndefinedWarning), 1);
}

// Two identical calls in each pass must lead to one request for the identifier, or to none when
// the app's entry holds the text "False".
TEST_F(VextaSurfaceTest, ReviewModeAsksForTheAdvertisingIdentifierOnceUnlessSwitchedOff) {
  for (const bool switchedOff : {false, true}) {
    SCOPED_TRACE(switchedOff ? "switched off" : "on");
    // Each pass needs a fresh run, otherwise the facade and settings of the first pass would carry
    // over into the second.
    NewRun();
    auto entries = AttributionKeys();
    if (switchedOff) entries["VEXTA_SHOW_IDFA_POPUP"] = Text("False");
    StartUntilAds(entries);
    const auto asks = [&] {
      return device->CallsOf(platform::android::kAdvertisingIdClass, "fetchAdvertisingIdInfo").size();
    };
    // Start-up may already have fetched the identifier, so only the requests made after this point
    // count.
    const std::size_t before = asks();
    VEXTA::SetReviewMode(true);
    VEXTA::SetReviewMode(true);
    Step(5);
    EXPECT_EQ(asks() - before, switchedOff ? 0u : 1u);
  }
}

TEST_F(VextaSurfaceTest, WifiSettingsOpenFromTheCurrentActivity) {
  ShipApp(AttributionKeys());
  VEXTA::StartVEXTA();
  VEXTA::ShowWifiSettings();
  // Comparing the whole list also proves that no other action was started.
  EXPECT_EQ(device->activities().startedActions(), std::vector<std::string>{"android.settings.WIFI_SETTINGS"});
}

TEST_F(VextaSurfaceTest, ShowConsentAsksForEveryConsent) {
  UserAnswers(ConsentUser::Choice::AcceptAll, 100);
  ShipApp(AttributionKeys());
  VEXTA::StartVEXTA();
  const auto task = VEXTA::ShowConsent();
  // Awaiting only shows that the task ended; the next check tells an ordinary end from a failed
  // one.
  ASSERT_TRUE(services_testing::Await(driver, task));
  EXPECT_FALSE(task.IsFaulted());
}

// Parts of the app that a test builds in for the facade.
class VextaWithMechanismsTest : public SdkTest {
 protected:
  // The part types are static members of the facade and have to be set before it starts and
  // creates its parts. The names given here are the child names the tests look up. The call
  // journal is shared by all tests in the process, so it is emptied first.
  VextaWithMechanismsTest() {
    MechanismCalls().clear();
    VEXTA::interstitialMechanismType =
        Vexta::SdkPartType<Vexta::IInterstitialMechanism>::Of<FakeInterstitialMechanism>("InterstitialMechanism");
    VEXTA::rewardedMechanismType =
        Vexta::SdkPartType<Vexta::IRewardedMechanism>::Of<FakeRewardedMechanism>("RewardedMechanism");
    VEXTA::bannerMechanismType = Vexta::SdkPartType<Vexta::IBannerMechanism>::Of<FakeBannerMechanism>("BannerMechanism");
    VEXTA::testerOverlayType = Vexta::SdkPartType<engine::Component>::Of<FakeTesterOverlay>("TesterGUI");
  }

  // Looks the component up on each call and dereferences the result unchecked, so these helpers
  // may only be used once the facade has created the part.
  FakeInterstitialMechanism& interstitial() { return *engine::FindObjectOfType<FakeInterstitialMechanism>(); }
  FakeRewardedMechanism& rewarded() { return *engine::FindObjectOfType<FakeRewardedMechanism>(); }
  FakeBannerMechanism& banner() { return *engine::FindObjectOfType<FakeBannerMechanism>(); }
};

TEST_F(VextaWithMechanismsTest, ThePartsAreMadeAtTheirTimeAndGetTheProvider) {
  ShipApp(AttributionKeys());
  VEXTA::StartVEXTA();
  // Checked with no step in between: both mechanisms are initialized within StartVEXTA itself,
  // interstitial first.
  EXPECT_EQ(MechanismCalls(), (std::vector<std::string>{"interstitial Initialize", "rewarded Initialize"}));
  ASSERT_TRUE(driver.RunUntil([] { return VEXTA::InitializationComplete(); }, 10.0f));
  VEXTA* facade = VEXTA::Instance();
  for (const char* child : {"InterstitialMechanism", "RewardedMechanism", "BannerMechanism", "AppsFlyerProvider",
                            "IronSourceProvider"}) {
    EXPECT_TRUE(facade->transform()->Find(child)) << child;
  }
  // Compares addresses, so each mechanism must hold the facade's own provider and not merely an
  // equal one.
  EXPECT_EQ(interstitial().provider.get(), facade->adsProvider());
  EXPECT_EQ(rewarded().provider.get(), facade->adsProvider());
  EXPECT_EQ(banner().provider.get(), facade->adsProvider());
}

// The fakes start out ready, so the first show of each kind tells the banner before it reaches the
// mechanism. With ready set to false the show is still passed on, but the banner hears nothing.
TEST_F(VextaWithMechanismsTest, ShowsTellTheBannerOfAFullScreenAdOnlyWhenOneIsReady) {
  StartUntilAds();
  // Drops the Initialize entries of the start, so that the comparison covers just the calls made
  // below.
  MechanismCalls().clear();
  VEXTA::ShowInterstitial("level_end");
  interstitial().ready = false;
  VEXTA::ShowInterstitial("home");
  VEXTA::ShowRewarded("double_money");
  rewarded().ready = false;
  VEXTA::ShowRewarded("skin");
  VEXTA::ShowBanner();
  VEXTA::HideBanner();
  // The cross-promotion service of this build has no more-games page to give.
  VEXTA::ShowMoreGames();
  EXPECT_EQ(MechanismCalls(),
            (std::vector<std::string>{"FullscreenAdShowed", "ShowInterstitial level_end", "ShowInterstitial home",
                                      "FullscreenAdShowed", "ShowRewarded double_money", "ShowRewarded skin",
                                      "ShowBanner", "HideBanner by the user"}));
}

// The event wiring of ads initialization: what each event of a mechanism or the provider
// becomes, as the facade's events and as analytics events.
TEST_F(VextaWithMechanismsTest, EachMechanismEventBecomesItsFacadeEventAndItsTracking) {
  StartUntilAds();
  std::vector<std::string> raised;
  std::vector<engine::Subscription> follow;
  const std::pair<const char*, engine::Event<>*> facadeEvents[] = {
      {"InterstitialClose", &VEXTA::InterstitialCloseEvent()}, {"InterstitialDisplay", &VEXTA::InterstitialDisplayEvent()},
      {"InterstitialClick", &VEXTA::InterstitialClickEvent()}, {"InterstitialFail", &VEXTA::InterstitialFailEvent()},
      {"VideoCancel", &VEXTA::VideoCancelEvent()},             {"VideoClick", &VEXTA::VideoClickEvent()},
      {"VideoSuccess", &VEXTA::VideoSuccessEvent()},           {"VideoFail", &VEXTA::VideoFailEvent()},
      {"VideoDisplay", &VEXTA::VideoDisplayEvent()},           {"BannerDisplay", &VEXTA::BannerDisplayEvent()},
  };
  for (const auto& [name, event] : facadeEvents) {
    // The handler outlives the loop, so it owns a copy of the name, while raised is captured by
    // reference and must outlive the subscriptions' use.
    follow.push_back(event->Subscribe([&raised, name = std::string(name)] { raised.push_back(name); }));
  }
  struct Row {
    const char* source;
    std::function<void()> raise;
    std::vector<std::string> facade;
    std::vector<std::string> analytics;
  };
  // A row raises one source event and lists all facade and analytics events that must follow, in
  // order. An empty list means that nothing may follow: a cached video sends ad_fill but raises no
  // facade event. Two different sources end in the same BannerDisplay.
  const Row rows[] = {
      {"interstitial close", [&] { interstitial().close.Invoke(); }, {"InterstitialClose"}, {}},
      {"interstitial display", [&] { interstitial().display.Invoke("level_end"); }, {"InterstitialDisplay"}, {"ad"}},
      {"interstitial click", [&] { interstitial().click.Invoke(); }, {"InterstitialClick"}, {}},
      {"interstitial fail", [&] { interstitial().fail.Invoke(); }, {"InterstitialFail"}, {}},
      {"video cached", [&] { rewarded().cached.Invoke(); }, {}, {"ad_fill"}},
      {"video canceled", [&] { rewarded().canceled.Invoke(); }, {"VideoCancel"}, {"ad_fill"}},
      {"video click", [&] { rewarded().click.Invoke(); }, {"VideoClick"}, {}},
      {"video success", [&] { rewarded().success.Invoke(); }, {"VideoSuccess"}, {}},
      {"video fail", [&] { rewarded().fail.Invoke("skin"); }, {"VideoFail"}, {}},
      {"video display", [&] { rewarded().display.Invoke("skin"); }, {"VideoDisplay"}, {"ad", "ad_video"}},
      {"provider banner", [&] { VEXTA::Instance()->adsProvider()->BannerShowEvent().Invoke(); }, {"BannerDisplay"}, {}},
      {"cross-promotion banner", [&] { banner().shown.Invoke(); }, {"BannerDisplay"}, {}},
  };
  for (const Row& row : rows) {
    raised.clear();
    // Analytics names pile up over the run. The count before raising tells how many to cut off the
    // front: with 7 names before and 9 after, the last 2 belong to this row.
    const std::size_t sent = AnalyticsEventNames().size();
    row.raise();
    std::vector<std::string> analytics = AnalyticsEventNames();
    analytics.erase(analytics.begin(), analytics.begin() + static_cast<std::ptrdiff_t>(sent));
    EXPECT_EQ(raised, row.facade) << row.source;
    EXPECT_EQ(analytics, row.analytics) << row.source;
  }
}

// Only the exact text "TRUE" creates the overlay; "true" must not.
TEST_F(VextaWithMechanismsTest, TheTesterOverlayFollowsOnlyAnExactSwitchOfTheFirstRemoteResult) {
  for (const char* value : {"TRUE", "true"}) {
    SCOPED_TRACE(value);
    NewRun();
    ShipApp(AttributionKeys());
    ServeRemote({{"TESTER_GUI_ON", value}});
    VEXTA::StartVEXTA();
    const auto remote = Core::GetService<Tessarin::Firebase::IFirebaseRemoteConfigService>();
    ASSERT_TRUE(driver.RunUntil([&] { return remote->IsRemoteConfigLoaded(); }, 5.0f));
    // One more step lets the facade react to the loaded configuration before the overlay is looked
    // for, which matters for the pass that expects none.
    Step();
    EXPECT_EQ(engine::FindObjectOfType<FakeTesterOverlay>() != nullptr, std::string(value) == "TRUE");
  }
}

}  // namespace
