/*
 * Checks the path of a logged exception from engine::Debug to the device's crash reports, and when
 * that path is closed. The first fixture starts the core with the real forwarder, so a test logs
 * or throws something and then reads what reached the simulated device. The last test brings its
 * own crash-report service through a separate type registry, to see the order in which the core
 * starts the two services.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/debug.h"
#include "engine/core/exception_boundary.h"
#include "engine/core/game_object.h"
#include "framework/core/core_service_types.h"
#include "framework/firebase/i_firebase_crashlytics_service.h"
#include "game/services/crashlytics_manager.h"
#include "game/services/game_service_types.h"
#include "tests/game/support/game_services_fixture.h"

namespace {

using Halvork::CrashlyticsManager;
using Messages = std::vector<std::optional<std::string>>;

class CrashForwardingTest : public game_testing::GameServicesTest {
 protected:
  // EXPECT is used because GoogleTest's ASSERT macros cannot be used in a constructor; a core that
  // fails to start is reported with its own error text.
  CrashForwardingTest() { EXPECT_TRUE(StartCore()) << Core::staticSetUpError(); }
  Messages Forwarded() const { return device->crashReports().messages(); }
};

class Throwing : public engine::Behaviour {
 public:
  void Update() override { throw engine::TracedError("the basket was empty"); }
};

TEST_F(CrashForwardingTest, AnExceptionGoesToCrashReportsWithItsMessageAndStackTrace) {
  const engine::TracedError error("the till is closed");
  ASSERT_FALSE(error.stackTrace().empty());
  engine::Debug::LogException(error);
  // The stack trace follows the message on a new line, and comparing the whole list also rules out
  // a second report.
  EXPECT_EQ(Forwarded(), Messages{"exception: the till is closed\n" + error.stackTrace()});
}

TEST_F(CrashForwardingTest, AnExceptionThatEscapesTheGameIsForwarded) {
  engine::GameObject::Create("Broken")->AddComponent<Throwing>();
  Step();
  const Messages forwarded = Forwarded();
  ASSERT_EQ(forwarded.size(), 1u);
  const std::string& message = forwarded[0].value();
  EXPECT_TRUE(message.starts_with("exception: the basket was empty\n")) << message;
  EXPECT_NE(message.find("engine::Engine::Step"), std::string::npos) << "the stack trace of the throw: " << message;
}

TEST_F(CrashForwardingTest, OnlyExceptionsAreForwarded) {
  for (const engine::LogType type : {engine::LogType::Log, engine::LogType::Warning, engine::LogType::Error,
                                     engine::LogType::Assert}) {
    engine::Debug::Write(type, std::string("a line of type ") + engine::ToString(type), "at somewhere()");
  }
  engine::Debug::LogError("an error logged by the game");
  EXPECT_TRUE(Forwarded().empty());
}

TEST_F(CrashForwardingTest, AnExceptionLoggedOnAnotherThreadIsNotForwarded) {
  // join() makes sure the other thread has logged before the check. The second exception shows
  // that the forwarder was running, so the empty list is not just a dead path.
  std::thread([] { engine::Debug::LogException(std::runtime_error("off the main thread")); }).join();
  EXPECT_TRUE(Forwarded().empty());
  engine::Debug::LogException(std::runtime_error("on the main thread"));
  EXPECT_EQ(Forwarded().size(), 1u);
}

// The failure is logged as an error, and errors are not forwarded, so it cannot come back to the
// forwarder and loop. The exception count of 1 shows that no second exception was logged for it.
TEST_F(CrashForwardingTest, AFailedForwardIsLoggedAsAnErrorAndNotForwardedAgain) {
  device->ThrowOnCall(platform::android::kCrashReportClass, "logMessage", "java.lang.IllegalStateException",
                      "crash reports are down");
  engine::Debug::LogException(std::runtime_error("first"));
  EXPECT_EQ(log.Count(engine::LogType::Error, CrashlyticsManager::kForwardingFailedError), 1);
  EXPECT_EQ(log.Count(engine::LogType::Exception), 1);
  engine::Debug::LogException(std::runtime_error("second"));
  EXPECT_EQ(Forwarded().size(), 1u);
}

TEST_F(CrashForwardingTest, NothingIsForwardedOnceTheCoreHasStopped) {
  // Held here because the service is asked for its state after the core has stopped.
  const auto forwarder = Core::GetService<CrashlyticsManager>();
  ASSERT_TRUE(forwarder);
  bool stopped = false;
  Core::Deinitialize([&] { stopped = true; });
  // Deinitialize reports through its callback, so frames have to run until then.
  ASSERT_TRUE(driver.RunUntil([&] { return stopped; }, 5.0f));
  engine::Debug::LogException(std::runtime_error("after the stop"));
  EXPECT_TRUE(Forwarded().empty());
  EXPECT_FALSE(forwarder->IsInitialized());
}

// A crash-report service that notes whether the forwarder had started before it.
class RecordingCrashReports final : public Tessarin::CoreService,
                                    public virtual Tessarin::Firebase::IFirebaseCrashlyticsService {
 public:
  // Static because the core makes the instance itself; the values outlive a test and must be reset
  // before the next start. Empty means the service did not start, false that it started before the
  // forwarder.
  static inline std::optional<bool> forwarderRunningAtStart;
  static inline std::vector<std::string> messages;

  using IFirebaseCrashlyticsService::SetCustomKey;
  void SetCustomKey(const std::string&, const std::string&) override {}
  void SetCustomKey(const std::string&, int) override {}
  void SetCustomKey(const std::string&, float) override {}
  void SetCustomKey(const std::string&, bool) override {}
  void LogMessage(const std::string& message) override { messages.push_back(message); }
  void SetUserId(const std::optional<std::string>&) override {}
  void LogException(const std::exception&) override {}
  void SetCrashlyticsCollectionEnabled(bool) override {}

 protected:
  void InitializeService() override {
    const auto forwarder = Core::GetService<CrashlyticsManager>();
    forwarderRunningAtStart = forwarder && forwarder->IsInitialized();
  }
  void DeinitializeService() override {}
};

class ServiceOrderTest : public services_testing::ServicesTest {};

TEST_F(ServiceOrderTest, TheForwarderStartsAfterTheCrashReportServiceWhateverItsDiscoveryOrder) {
  using Tessarin::Firebase::IFirebaseCrashlyticsService;
  auto registry = std::make_shared<Tessarin::TypeRegistry>();
  Tessarin::RegisterServiceContractTypes(*registry);
  registry->Register<IFirebaseCrashlyticsService>("Tessarin.Firebase.IFirebaseCrashlyticsService")
      .Bases<Tessarin::ICoreService>()
      .Interface()
      .ServiceIdentifyingType();
  // Found first, started second.
  Halvork::RegisterGameServiceTypes(*registry);
  registry->Register<RecordingCrashReports>("Tests.RecordingCrashReports")
      .Bases<Tessarin::CoreService, IFirebaseCrashlyticsService>();
  Tessarin::Utility::ReflectionUtility::UseRegistry(registry);
  RecordingCrashReports::forwarderRunningAtStart.reset();
  RecordingCrashReports::messages.clear();
  Ship("{}");

  ASSERT_TRUE(StartCore()) << Core::staticSetUpError();
  // An empty optional is not equal to false, so this also fails if the service was not started.
  EXPECT_EQ(RecordingCrashReports::forwarderRunningAtStart, false);
  EXPECT_TRUE(Core::GetService<CrashlyticsManager>()->IsInitialized());
  engine::Debug::LogException(std::runtime_error("a crash"));
  ASSERT_EQ(RecordingCrashReports::messages.size(), 1u);
  EXPECT_TRUE(RecordingCrashReports::messages[0].starts_with("exception: a crash\n"));
}

}  // namespace
