/*
 * Checks that the crash reporting service hands its calls to the Java side unchanged in meaning:
 * custom keys with the matching Java type, messages, the user id, exceptions and the collection
 * switch. The fixture starts the core in its constructor, so the tests find a running service, and
 * then read what the simulated device received. The last test makes a service by hand to show that
 * calls need a start first.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "framework/firebase/android_firebase_crashlytics_service.h"
#include "framework/firebase/i_firebase_crashlytics_service.h"
#include "platform/android/device/crash_report_bridge.h"
#include "tests/framework/services/services_fixture.h"

namespace {

using namespace services_testing;
using namespace Tessarin::Firebase;
using platform::android::JavaValue;

class CrashReportsTest : public ServicesTest {
 protected:
  CrashReportsTest() {
    // Consent is not asked for at the start, and no test here gives any, so the calls checked
    // below do not depend on an answer.
    Ship(ConsentConfig(false));
    EXPECT_TRUE(StartCore()) << Core::staticSetUpError();
    crashlytics = Service<IFirebaseCrashlyticsService>();
  }
  std::shared_ptr<IFirebaseCrashlyticsService> crashlytics;
};

TEST_F(CrashReportsTest, EachCustomKeyTravelsWithItsOwnJavaType) {
  struct Case {
    const char* key;
    std::function<void(IFirebaseCrashlyticsService&)> set;
    const char* signature;
    JavaValue value;
  };
  // The literal has a row of its own because C++ prefers converting a char pointer to bool over
  // building a std::string. Without care in the overloads, "text" would arrive as a Boolean.
  const Case cases[] = {
      {"version", [](auto& c) { c.SetCustomKey("version", std::string("1.2.0")); }, "(Ljava/lang/String;Ljava/lang/String;)V",
       JavaValue::String("1.2.0")},
      {"literal", [](auto& c) { c.SetCustomKey("literal", "text"); }, "(Ljava/lang/String;Ljava/lang/String;)V",
       JavaValue::String("text")},
      {"level", [](auto& c) { c.SetCustomKey("level", 12); }, "(Ljava/lang/String;I)V", JavaValue::Int(12)},
      {"ratio", [](auto& c) { c.SetCustomKey("ratio", 0.5f); }, "(Ljava/lang/String;F)V", JavaValue::Float(0.5f)},
      {"tester", [](auto& c) { c.SetCustomKey("tester", true); }, "(Ljava/lang/String;Z)V", JavaValue::Boolean(true)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    c.set(*crashlytics);
    const auto calls = device->CallsOf(platform::android::kCrashReportClass, "setCustomKey");
    ASSERT_FALSE(calls.empty());
    // The device keeps the calls of the earlier rows, so only the last one belongs to this key.
    EXPECT_EQ(calls.back().signature, c.signature);
    EXPECT_EQ(device->crashReports().customKeys().at(c.key), c.value);
  }
}

TEST_F(CrashReportsTest, MessagesUserAndExceptionsGoStraightToJava) {
  crashlytics->LogMessage("stack trace of an exception");
  crashlytics->SetUserId("player-1");
  crashlytics->LogException(std::runtime_error("the basket was empty"));
  crashlytics->SetCrashlyticsCollectionEnabled(false);
  EXPECT_EQ(device->crashReports().messages(), std::vector<std::optional<std::string>>{"stack trace of an exception"});
  EXPECT_EQ(device->crashReports().userId(), std::optional<std::optional<std::string>>("player-1"));
  const auto exceptions = device->crashReports().exceptions();
  ASSERT_EQ(exceptions.size(), 1u);
  EXPECT_EQ(exceptions[0].className, "java.lang.Exception");
  // The Java class is the general Exception, so the C++ type name is put in front of the message
  // to keep it visible in the report.
  EXPECT_EQ(exceptions[0].message, "std::runtime_error: the basket was empty");
  EXPECT_EQ(device->crashReports().collectionEnabled(), false);
}

TEST_F(CrashReportsTest, BeforeItsStartTheServiceHasNoClassToCall) {
  // Made directly and not through the core, so its start has never run and the call must throw
  // instead of being dropped quietly.
  AndroidFirebaseCrashlyticsService notStarted;
  EXPECT_THROW(notStarted.LogMessage("too early"), Tessarin::InvalidOperationException);
}

}  // namespace
