/*
 * Checks how analytics calls reach the Java classes: parameters packed into a bundle by type,
 * events sent only once per installation, user data, the app instance id and failing starts. The
 * fixture ships the configuration in its constructor but leaves the start to the test, so a
 * failure can be scripted beforehand and the core can be started a second time. Results are read
 * from the simulated device's call log and event list; the once-only marks are read from the
 * key-value store.
 */
#include <gtest/gtest.h>

#include <thread>

#include "framework/firebase/android_firebase.h"
#include "framework/firebase/firebase_service.h"
#include "platform/android/bridge/android_bundle.h"
#include "platform/android/device/firebase_analytics_bridge.h"
#include "platform/storage/key_value_store.h"
#include "tests/framework/services/services_fixture.h"

namespace {

using namespace services_testing;
using namespace Tessarin::Firebase;
using platform::android::JavaValue;

class FirebaseAnalyticsTest : public ServicesTest {
 protected:
  FirebaseAnalyticsTest() { Ship(ConsentConfig(false)); }

  std::shared_ptr<IFirebaseService> Start() {
    EXPECT_TRUE(StartCore()) << Core::staticSetUpError();
    return Service<IFirebaseService>();
  }
  // Asks the device that is current at the time of the call, so after Restart it shows the events
  // of the new run only.
  std::vector<platform::android::AnalyticsEvent> Events() const { return device->analytics().events(); }
};

TEST_F(FirebaseAnalyticsTest, EachParameterGoesIntoTheBundleByItsRunTimeType) {
  auto firebase = Start();
  // Eleven parameters go in and eight come out: only exact types are matched, so the unsigned, the
  // char and the short are left out instead of being widened to int. An empty std::any is kept as
  // a null string. The value 1 << 40 is 1,099,511,627,776, too large for an int, so a lost long
  // would show.
  firebase->LogEvent("level_start", {{"level", 7},
                                     {"played", std::int64_t{1} << 40},
                                     {"ratio", 1.5f},
                                     {"money", 2.25},
                                     {"name", std::string("shop")},
                                     {"mode", "challenge"},
                                     {"won", true},
                                     {"nothing", std::any()},
                                     {"unsigned", 7u},
                                     {"letter", 'c'},
                                     {"small", short{3}}});

  struct Put {
    std::string method;
    std::string signature;
  };
  const std::vector<Put> expected = {
      {"putInt", "(Ljava/lang/String;I)V"},         {"putLong", "(Ljava/lang/String;J)V"},
      {"putFloat", "(Ljava/lang/String;F)V"},       {"putDouble", "(Ljava/lang/String;D)V"},
      {"putString", "(Ljava/lang/String;Ljava/lang/String;)V"}, {"putString", "(Ljava/lang/String;Ljava/lang/String;)V"},
      {"putBoolean", "(Ljava/lang/String;Z)V"},     {"putString", "(Ljava/lang/String;Ljava/lang/String;)V"},
  };
  std::vector<Put> puts;
  // The device logs every Java call, so the bundle's put calls are picked out. Their order is
  // checked as well and has to be the order in which the parameters were given.
  for (const auto& call : device->calls()) {
    if (call.className == platform::android::kBundleClass && call.member.starts_with("put")) {
      puts.push_back({call.member, call.signature});
    }
  }
  ASSERT_EQ(puts.size(), expected.size());
  for (std::size_t i = 0; i < puts.size(); ++i) {
    EXPECT_EQ(puts[i].method, expected[i].method) << i;
    EXPECT_EQ(puts[i].signature, expected[i].signature) << i;
  }

  const auto events = Events();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].name, "level_start");
  const std::map<std::string, JavaValue> bundle = {
      {"level", JavaValue::Int(7)},           {"played", JavaValue::Long(std::int64_t{1} << 40)},
      {"ratio", JavaValue::Float(1.5f)},      {"money", JavaValue::Double(2.25)},
      {"name", JavaValue::String("shop")},    {"mode", JavaValue::String("challenge")},
      {"won", JavaValue::Boolean(true)},      {"nothing", JavaValue::String(std::nullopt)},
  };
  // The put calls above prove the Java types; this proves that the values arrived under their keys
  // and that the three skipped keys are absent.
  EXPECT_EQ(events[0].parameters, bundle);
}

// Covers a repeat within one run and a repeat after a restart. Only a mark in lasting storage can
// stop the second.
TEST_F(FirebaseAnalyticsTest, AOnceOnlyEventIsSentOncePerInstallationAcrossRestarts) {
  auto firebase = Start();
  firebase->LogEventOnce("tutorial_done");
  firebase->LogEventOnce("tutorial_done");
  firebase->LogEventOnce("first_purchase");
  ASSERT_EQ(Events().size(), 2u);
  EXPECT_EQ(Events()[0].name, "tutorial_done");
  // Without parameters the event carries no bundle at all, which is not the same as an empty one.
  EXPECT_FALSE(Events()[0].parameters);
  EXPECT_EQ(platform::KeyValueStore::Default().GetInt(AndroidFirebase::EventTrackedKey("tutorial_done")), 1);
  EXPECT_EQ(AndroidFirebase::EventTrackedKey("tutorial_done"), "event_tutorial_done_tracked");

  // The next run of the app on the same phone.
  Restart();
  // Closes the store that the first run used, so the mark has to come from what was saved and not
  // from an object still in memory.
  platform::KeyValueStore::CloseDefault();
  firebase = Start();
  firebase->LogEventOnce("tutorial_done");
  firebase->LogEventOnce("level_up");
  ASSERT_EQ(Events().size(), 1u);
  EXPECT_EQ(Events()[0].name, "level_up");
}

// The mark is written before the event is sent. An event whose sending fails is therefore lost,
// not repeated, and swapping the two steps would break this test.
TEST_F(FirebaseAnalyticsTest, AOnceOnlyEventCountsAsSentWhenItsSendingFails) {
  auto firebase = Start();
  device->ThrowOnCall(platform::android::kFirebaseAnalyticsClass, "logEvent", "java.lang.IllegalStateException",
                      "analytics down");
  // The failure is not swallowed: the caller gets the Java exception although the event already
  // counts as sent.
  EXPECT_THROW(firebase->LogEventOnce("tutorial_done"), platform::android::JavaException);
  EXPECT_EQ(platform::KeyValueStore::Default().GetInt(AndroidFirebase::EventTrackedKey("tutorial_done")), 1);
  firebase->LogEventOnce("tutorial_done");
  EXPECT_TRUE(Events().empty());
}

TEST_F(FirebaseAnalyticsTest, UserDataAndTheSessionTimeOutReachTheAnalyticsClass) {
  auto firebase = Start();
  firebase->SetUserId("player-1");
  firebase->SetUserPropertyString("skin", "gold");
  // The duration is given in seconds and reaches Java in milliseconds, so 30 becomes 30000.
  std::dynamic_pointer_cast<FirebaseService>(firebase)->SetSessionTimeoutDuration(30);
  EXPECT_EQ(device->analytics().userId(), std::optional<std::optional<std::string>>("player-1"));
  EXPECT_EQ(device->analytics().userProperties().at("skin"), "gold");
  EXPECT_EQ(device->analytics().sessionTimeoutMillis(), 30000);
}

TEST_F(FirebaseAnalyticsTest, TheAppInstanceIdArrivesFromTheDeviceThread) {
  auto firebase = Start();
  // The id is empty after the start until the device answers on its own thread, so callers have to
  // cope with a missing value.
  ASSERT_TRUE(driver.RunUntil([&] { return firebase->AppInstanceId().has_value(); }, 2.0f));
  EXPECT_EQ(firebase->AppInstanceId(), device->analytics().script().appInstanceId);
  const auto answers = device->listenerCalls();
  const auto answer = std::find_if(answers.begin(), answers.end(), [](const auto& call) {
    return call.method == "AppInstanceIdReceived";
  });
  ASSERT_NE(answer, answers.end());
  EXPECT_NE(answer->thread, std::this_thread::get_id());
}

TEST_F(FirebaseAnalyticsTest, AFailingStartOfAnalyticsFailsTheCoreStart) {
  // Set before the core starts, because the service fetches the analytics instance during its
  // start.
  device->ThrowOnCall(platform::android::kFirebaseAnalyticsClass, "getInstance", "java.lang.IllegalStateException",
                      "no default app");
  EXPECT_FALSE(StartCore());
  // A failed start is still a finished one: the core must not remain in its initializing state.
  EXPECT_FALSE(Core::IsInitializing());
  EXPECT_EQ(log.Count(engine::LogType::Error, "no default app"), 1);
  EXPECT_TRUE(log.Contains("'Core' initialization finished with failure."));
}

TEST_F(FirebaseAnalyticsTest, WithoutAPlatformImplementationTheAnalyticsCannotBeSetUp) {
  auto registry = std::make_shared<Tessarin::TypeRegistry>();
  // Only the interface is registered, with no class that implements it, so the lookup finds the
  // type but nothing to create.
  registry->Register<IFirebase>("Tessarin.Firebase.IFirebase").Interface();
  Tessarin::Utility::ReflectionUtility::UseRegistry(registry);
  try {
    FirebaseService::Firebase();
    // Reached only if no exception was thrown. Without this line the test would pass even though
    // an implementation had been made.
    ADD_FAILURE() << "an implementation was made";
  } catch (const Tessarin::InvalidOperationException& error) {
    EXPECT_STREQ(error.what(), "No Firebase implementation found.");
  }
}

}  // namespace
