#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <thread>

#include "engine/core/game_object.h"
#include "framework/core/config.h"
#include "framework/firebase/firebase_remote_config_handler.h"
#include "framework/firebase/firebase_remote_config_wrapper.h"
#include "framework/firebase/i_firebase_remote_config_service.h"
#include "framework/firebase/i_firebase_service.h"
#include "platform/android/bridge/java_references.h"
#include "platform/android/device/firebase_analytics_bridge.h"
#include "platform/android/device/remote_config_bridge.h"
#include "tests/framework/services/services_fixture.h"

namespace {

using namespace services_testing;
using namespace Tessarin::Firebase;
using platform::android::AnswerScript;
using platform::android::kRemoteConfigClass;

// Contradicts the value in HandlerConfig on purpose: "false" read back means patched, "true" means
// the shipped configuration still stands.
const std::string kDiff = R"({"inputConfig": {"createEventSystem": false}})";

// Consent is not asked for automatically here. An empty diffKey is passed on as an empty string,
// which is a case of its own for the handler.
std::string HandlerConfig(bool waiting, const std::string& diffKey = "CORE_CONFIG_DIFF") {
  return ConsentConfig(false, R"("servicesFacade": {
      "remoteConfigHandlerTypeName": "Tessarin.Firebase.FirebaseRemoteConfigHandler",
      "waitForRemoteConfig": )" + std::string(waiting ? "true" : "false") + R"(},
    "inputConfig": {"createEventSystem": true},
    "core_firebaseRemoteConfig": {"coreDiffKey": ")" + diffKey + "\"}");
}

class RemoteConfigTest : public ServicesTest {
 protected:
  // Starts from the current script, so answers set elsewhere are kept. Both parameters and
  // fetchFails are overwritten, so a plain Serve also ends an earlier failure.
  void Serve(RemoteParameters parameters, bool fetchFails = false) {
    auto script = device->remoteConfig().script();
    script.parameters = std::move(parameters);
    script.fetchFails = fetchFails;
    device->remoteConfig().SetScript(script);
  }

  // The outcome events of the remote configuration, with the thread of each.
  void FollowLoading() {
    // Restart resets this wrapper, so a test that restarts has to call FollowLoading again before
    // it starts the core.
    auto remote = FirebaseRemoteConfigWrapper::Get();
    succeeded = remote->RemoteConfigLoadingSucceeded().Subscribe([this](const RemoteParameters&) {
      outcomes.push_back("succeeded");
      threads.push_back(std::this_thread::get_id());
    });
    failed = remote->RemoteConfigLoadingFailed().Subscribe([this] {
      outcomes.push_back("failed");
      threads.push_back(std::this_thread::get_id());
    });
  }

  // Counts log lines by their common beginning, from the last time the log was cleared. Zero while
  // the core is initialising means that the start is really being held back.
  int StartedServiceCount() const { return log.Count(engine::LogType::Log, "Initialize service of type '"); }

  // A missing property gives an empty string, which matches neither "true" nor "false", so a lost
  // node fails the comparison instead of crashing the test.
  std::string LiveValue(const std::string& path) const {
    const auto* property = Tessarin::Config::ConfigTools::LoadConfig()->GetProperty(path);
    return property ? property->Value() : "";
  }

  Strings outcomes;
  std::vector<std::thread::id> threads;
  engine::Subscription succeeded;
  engine::Subscription failed;
};

TEST_F(RemoteConfigTest, AWaitingStartFetchesAndStoresTheDiffAndOnlyThenStartsTheServices) {
  Serve({{"CORE_CONFIG_DIFF", kDiff}, {"banner_refresh", "30"}});
  Ship(HandlerConfig(true));
  FollowLoading();
  // False here means "not yet": the next check finds the core still initialising, whereas a failed
  // start would have ended that state.
  EXPECT_FALSE(StartCore());
  EXPECT_TRUE(Core::IsInitializing());
  EXPECT_EQ(StartedServiceCount(), 0);
  EXPECT_TRUE(std::dynamic_pointer_cast<FirebaseRemoteConfigHandler>(Core::RemoteConfigHandler()));
  EXPECT_TRUE(log.Contains(FirebaseRemoteConfigHandler::WaitingInfo));
  // The handler started both implementations itself.
  EXPECT_EQ(device->CallsOf(platform::android::kFirebaseAnalyticsClass, "getAppInstanceId").size(), 1u);
  const auto initialize = ArgumentsOf(kRemoteConfigClass, "initialize");
  ASSERT_EQ(initialize.size(), 1u);
  EXPECT_EQ(initialize[0][0], platform::android::JavaValue::Long(3600));

  // The fetch answers while frames run, so the driver has to advance before the core can finish.
  ASSERT_TRUE(driver.RunUntil([] { return Core::IsInitialized(); }, 3.0f));
  EXPECT_EQ(outcomes, Strings{"succeeded"});
  // The outcome has to arrive on the test thread, which the fixture made the main thread. One
  // entry also shows that it was raised once.
  EXPECT_EQ(threads, std::vector<std::thread::id>{std::this_thread::get_id()});
  EXPECT_TRUE(log.Contains(FirebaseRemoteConfigHandler::PatchedInfo));
  // The patch is live and stored, and the services started on the patched configuration.
  EXPECT_EQ(LiveValue("inputConfig/createEventSystem"), "false");
  EXPECT_TRUE(std::filesystem::exists(dataDir.path() / Tessarin::Config::ConfigTools::LastPatchFileName));
  // The shipped JSON asks for an event system, so its absence proves that the patch came before
  // the services started and not just after.
  EXPECT_FALSE(engine::GameObject::Find("Event System"));
  EXPECT_GT(StartedServiceCount(), 0);

  auto service = Service<IFirebaseRemoteConfigService>();
  ASSERT_TRUE(service);
  EXPECT_TRUE(service->IsRemoteConfigInitialized());
  EXPECT_TRUE(service->IsRemoteConfigLoaded());
  EXPECT_EQ(service->RemoteConfig().at("banner_refresh"), "30");
  EXPECT_EQ(service->RemoteParameter("banner_refresh"), "30");
  EXPECT_EQ(service->RemoteParameter("not_served"), std::nullopt);
  // The app-instance id came before the analytics service existed, and is kept.
  EXPECT_EQ(Service<IFirebaseService>()->AppInstanceId(), device->analytics().script().appInstanceId);
}

TEST_F(RemoteConfigTest, TheDiffIsTheParameterTheNodeNames) {
  // A key that was not served and a key served with an empty value differ: the first warns and
  // patches nothing, the second counts as a patch that changes nothing. In the last case the diff
  // is served as CORE_CONFIG_DIFF while the node names GAME_DIFF, so it is ignored with a warning.
  struct Case {
    const char* name;
    RemoteParameters parameters;
    std::string diffKey;
    bool warns;
    bool patched;
    std::string createEventSystem;
  };
  const Case cases[] = {
      {"no diff", {{"banner_refresh", "30"}}, "CORE_CONFIG_DIFF", true, false, "true"},
      {"an empty diff", {{"CORE_CONFIG_DIFF", ""}}, "CORE_CONFIG_DIFF", false, true, "true"},
      {"a diff", {{"CORE_CONFIG_DIFF", kDiff}}, "CORE_CONFIG_DIFF", false, true, "false"},
      {"a diff under another key", {{"CORE_CONFIG_DIFF", kDiff}}, "GAME_DIFF", true, false, "true"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    log.Clear();
    // Restart keeps the data folder, as a real phone would, so a patch stored by the previous case
    // has to be removed by hand. Otherwise the "false" of the third case could reach the fourth.
    std::filesystem::remove(dataDir.path() / Tessarin::Config::ConfigTools::LastPatchFileName);
    Serve(c.parameters);
    Ship(HandlerConfig(false, c.diffKey));
    // Without waiting the services start at once; the fetch follows the core's start.
    ASSERT_TRUE(StartCore()) << Core::staticSetUpError();
    driver.RunFor(0.5f);
    // The warning ends with the key, which ties it to the name taken from the node.
    EXPECT_EQ(log.Count(engine::LogType::Warning, FirebaseRemoteConfigHandler::NoDiffWarning + c.diffKey), c.warns ? 1 : 0);
    EXPECT_EQ(log.Contains(FirebaseRemoteConfigHandler::PatchedInfo), c.patched);
    EXPECT_EQ(LiveValue("inputConfig/createEventSystem"), c.createEventSystem);
  }
}

TEST_F(RemoteConfigTest, AnEmptyDiffKeyFailsAWaitingStartAndOnlyWarnsOtherwise) {
  Ship(HandlerConfig(true, ""));
  EXPECT_FALSE(StartCore());
  // Tells a failed start from a waiting one, since StartCore returns false for both.
  EXPECT_FALSE(Core::IsInitializing());
  EXPECT_NE(Core::staticSetUpError().find(FirebaseRemoteConfigHandler::EmptyKeyMessage), std::string::npos);

  Restart();
  Ship(HandlerConfig(false, ""));
  EXPECT_TRUE(StartCore()) << Core::staticSetUpError();
  // The log is not cleared between the two halves, so a count of 1 also shows that the failing
  // start reported the problem as its error and not as a warning.
  EXPECT_EQ(log.Count(engine::LogType::Warning, FirebaseRemoteConfigHandler::EmptyKeyMessage), 1);
}

TEST_F(RemoteConfigTest, AFailedFetchOrReadLetsTheWaitingStartGoOnWithTheShippedConfiguration) {
  struct Case {
    const char* name;
    // A function, because the phone has to be scripted inside the loop, after Restart has reset
    // it.
    std::function<void()> script;
    const char* warning;
  };
  const Case cases[] = {
      {"fetch fails", [this] { Serve({{"CORE_CONFIG_DIFF", kDiff}}, true); }, nullptr},
      {"the first read after the start fails",
       [this] {
         Serve({{"CORE_CONFIG_DIFF", kDiff}});
         // The fetch itself succeeds here; the exception comes when the fetched parameters are
         // read, and it has to end as a failed load too.
         device->ThrowOnCall("java.util.ArrayList", "get", "java.lang.IllegalStateException", "reinitialized");
       },
       "Firebase Remote Config was reinitialized while fetching."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    log.Clear();
    outcomes.clear();
    c.script();
    Ship(HandlerConfig(true));
    FollowLoading();
    EXPECT_FALSE(StartCore());
    ASSERT_TRUE(driver.RunUntil([] { return Core::IsInitialized(); }, 3.0f));
    EXPECT_EQ(outcomes, Strings{"failed"});
    EXPECT_EQ(log.Count(engine::LogType::Error, FirebaseRemoteConfigHandler::DownloadFailedError), 1);
    if (c.warning) {
      EXPECT_EQ(log.Count(engine::LogType::Warning, c.warning), 1);
    }
    // The diff was served in both cases, so "true" shows that nothing of it was applied. The core
    // still starts, with the load reported as failed.
    EXPECT_EQ(LiveValue("inputConfig/createEventSystem"), "true");
    EXPECT_FALSE(Service<IFirebaseRemoteConfigService>()->IsRemoteConfigLoaded());
  }
}

TEST_F(RemoteConfigTest, EveryReadOfTheParametersReleasesTheJavaReferencesItTook) {
  Serve({{"CORE_CONFIG_DIFF", kDiff}, {"banner_refresh", "30"}});
  Ship(HandlerConfig(false));
  ASSERT_TRUE(StartCore());
  ASSERT_TRUE(driver.RunUntil([&] { return Service<IFirebaseRemoteConfigService>()->IsRemoteConfigLoaded(); }, 3.0f));
  FollowLoading();
  const std::string entry = platform::android::kRemoteConfigEntryClass;
  struct Case {
    const char* name;
    std::string className;
    std::string member;
    int skip;
    const char* outcome;
  };
  const Case cases[] = {
      {"a read that succeeds", "", "", 0, "succeeded"},
      {"the list's length cannot be read", "java.util.ArrayList", "size", 0, "failed"},
      {"an entry cannot be had", "java.util.ArrayList", "get", 1, "failed"},
      {"an entry's key cannot be read", entry, "key", 1, "failed"},
      {"an entry's value cannot be read", entry, "value", 0, "failed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    outcomes.clear();
    if (!c.member.empty()) device->ThrowOnCall(c.className, c.member, "java.lang.IllegalStateException", "gone", 1, c.skip);
    const auto open = platform::android::JavaReferences::open();
    Service<IFirebaseRemoteConfigService>()->FetchRemoteConfig();
    ASSERT_TRUE(driver.RunUntil([&] { return !outcomes.empty(); }, 3.0f));
    EXPECT_EQ(outcomes, Strings{c.outcome});
    EXPECT_EQ(platform::android::JavaReferences::open(), open);
  }
}

TEST_F(RemoteConfigTest, AWaitingStartGoesOnAfterFifteenSecondsWithoutAnAnswer) {
  struct Case {
    const char* name;
    // Chooses which answer is withheld: false silences the initialisation, true lets it answer and
    // silences the fetch.
    bool initializeAnswers;
  };
  for (const Case& c : {Case{"no initialisation answer", false}, Case{"no fetch answer", true}}) {
    SCOPED_TRACE(c.name);
    Restart();
    log.Clear();
    auto script = device->remoteConfig().script();
    script.parameters = {{"CORE_CONFIG_DIFF", kDiff}};
    (c.initializeAnswers ? script.fetchAnswer : script.initializeAnswer) = AnswerScript::NoAnswer();
    device->remoteConfig().SetScript(script);
    Ship(HandlerConfig(true));
    EXPECT_FALSE(StartCore());
    // 14.8 s is just under the limit of 15 s, and the 0.4 s that follow bring the total to 15.2 s.
    // Both cases use the same times, so one limit covers initialisation and fetch together.
    driver.RunFor(14.8f);
    EXPECT_TRUE(Core::IsInitializing());
    EXPECT_EQ(StartedServiceCount(), 0);
    driver.RunFor(0.4f);
    EXPECT_TRUE(Core::IsInitialized());
    EXPECT_TRUE(log.Contains("Firebase Remote Config did not answer within 15 s."));
    EXPECT_EQ(LiveValue("inputConfig/createEventSystem"), "true");
  }
}

// Success and loaded are separate states: an empty answer raises the success event, yet the
// service does not count as loaded because it has no parameters to offer.
TEST_F(RemoteConfigTest, AFetchWithoutParametersSucceedsButLoadsNothing) {
  Serve({});
  Ship(HandlerConfig(false));
  FollowLoading();
  ASSERT_TRUE(StartCore());
  // Without waiting, the core has started before the fetch answers, so frames have to run before
  // the outcome can be checked.
  driver.RunFor(0.5f);
  EXPECT_EQ(outcomes, Strings{"succeeded"});
  auto service = Service<IFirebaseRemoteConfigService>();
  EXPECT_TRUE(service->RemoteConfig().empty());
  EXPECT_EQ(service->RemoteParameter("banner_refresh"), std::nullopt);
  EXPECT_FALSE(service->IsRemoteConfigLoaded());
}

}  // namespace
