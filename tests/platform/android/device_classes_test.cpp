/*
 * Checks the simulated phone's Java services from the caller's side. A test sets a script on one
 * of the device's parts, calls the matching Java class by name through the bridge, and then looks
 * at three places: the arguments a recording listener received, the calls the device logged, and
 * the state the device part now holds. Device time is manual in the fixture, so answers are
 * collected with WaitUntilIdle, or with AdvanceTime when a script delays them, before anything is
 * compared. Methods that answer through a registered listener need setEngineProxyListener to be
 * called first.
 */
#include <gmock/gmock.h>

#include "platform/android/bridge/android_bundle.h"
#include "platform/android/bridge/java_lang_classes.h"
#include "platform/android/bridge/java_list.h"
#include "tests/platform/android/device_test_fixture.h"

namespace android_testing {
namespace {

using DeviceClassesTest = DeviceTest;

// Asks the class's static getInstance for an object handle, for methods that are called on an
// instance rather than on the class.
JavaObject Instance(const char* className) { return JavaClass(className).CallStatic<JavaObject>("getInstance"); }

// Returning normally counts as a failure, and so does a JavaException of another class. Only
// JavaException is caught here; another exception type escapes to the test framework. The checks
// are non-fatal, so the calling test goes on after a mismatch.
void ExpectJavaException(const std::function<void()>& call, const std::string& javaClass) {
  try {
    call();
    ADD_FAILURE() << "expected " << javaClass;
  } catch (const JavaException& e) {
    EXPECT_EQ(e.javaClassName(), javaClass) << e.what();
  }
}

// Shows that a new device already has an identifier, that Reset keeps it, and that a script then
// decides all three values handed to the listener.
TEST_F(DeviceClassesTest, AdvertisingIdIsThePhonesOwnUntilScriptedOtherwise) {
  const std::optional<std::string> id = device->advertisingId().script().id;
  // Fatal on purpose, because the next line dereferences the optional.
  ASSERT_TRUE(id);
  // The pattern is a random (version 4) UUID in lower case: the third group starts with 4 and the
  // fourth with 8, 9, a or b.
  EXPECT_THAT(*id, testing::MatchesRegex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}"));
  device->Reset();  // the phone keeps its identifier across restarts
  EXPECT_EQ(device->advertisingId().script().id, id);

  struct Case {
    AdvertisingIdScript script;
    JavaArgs expected;
  };
  // The listener gets the flag first, then the identifier, then the error text, while the script
  // lists the identifier first. An absent identifier or error must arrive as a null Java string,
  // not as an empty one.
  const std::vector<Case> cases = {
      {{id, false, std::nullopt, {}},
       {JavaValue::Boolean(false), JavaValue::String(id), JavaValue::String(std::nullopt)}},
      {{"abc", true, "Service unavailable", {}},
       {JavaValue::Boolean(true), JavaValue::String("abc"), JavaValue::String("Service unavailable")}},
      {{std::nullopt, true, std::nullopt, {}},
       {JavaValue::Boolean(true), JavaValue::String(std::nullopt), JavaValue::String(std::nullopt)}},
  };
  for (const Case& c : cases) {
    device->advertisingId().SetScript(c.script);
    // A new listener for each case keeps the count at one; a shared one would add up the answers
    // of earlier cases.
    auto listener = Listener(kAdvertisingIdListenerInterface);
    JavaClass(kAdvertisingIdClass).CallStatic("fetchAdvertisingIdInfo", listener);
    // Lets the device thread deliver the answer before the listener is read.
    device->WaitUntilIdle();
    ASSERT_EQ(listener->count(), 1u);
    EXPECT_EQ(listener->received()[0].args, c.expected);
  }
  // The device keeps its own record of listener calls, so the last entry belongs to the third
  // case.
  const ListenerCall last = device->listenerCalls().back();
  EXPECT_EQ(last.interfaceName, kAdvertisingIdListenerInterface);
  EXPECT_EQ(last.method, "AdvertisingIdInfoReceived");
  // The proxy has to resolve to its interface type, and CallStatic without a result type asks for
  // a void method, hence the V.
  EXPECT_EQ(device->CallsOf(kAdvertisingIdClass, "fetchAdvertisingIdInfo").back().signature,
            "(Lcom/tessarin/gaid/engineproxy/EngineProxyListener;)V");
}

// The same scripted identifier feeds this class, but its listener receives identifier, error, flag
// instead of flag, identifier, error. A handler written for one order would misread the other.
TEST_F(DeviceClassesTest, NativeAdvertisementsAnswersInItsOwnArgumentOrderAndNeedsAListener) {
  JavaObject advertisements = Instance(kNativeAdvertisementsClass);
  // Without a listener the call itself throws, so no wait is needed to see the failure.
  ExpectJavaException([&] { advertisements.Call("determineAdvertisingInfo"); }, "java.lang.IllegalStateException");
  device->advertisingId().SetScript({"id-1", true, "no play services", {}});
  auto listener = Listener(kNativeAdvertisementsListenerInterface);
  advertisements.Call("setEngineProxyListener", listener);
  advertisements.Call("determineAdvertisingInfo");
  device->WaitUntilIdle();
  ASSERT_EQ(listener->count(), 1u);
  EXPECT_EQ(listener->received()[0].args,
            (JavaArgs{JavaValue::String("id-1"), JavaValue::String("no play services"), JavaValue::Boolean(true)}));
}

// Sends events with and without a bundle plus the settings, then reads everything back from the
// device's analytics part.
TEST_F(DeviceClassesTest, AnalyticsHoldsEventsWithTheirBundleAsSentAndTheSettings) {
  JavaClass analytics(kFirebaseAnalyticsClass);
  analytics.CallStatic("logEvent", "level_start");
  JavaObject bundle = JavaObject::Create(kBundleClass);
  bundle.Call("putInt", "level", 3);
  bundle.Call("putString", "mode", "challenge");
  analytics.CallStatic("logEvent", "level_end", bundle);
  bundle.Call("putInt", "level", 4);  // later changes do not reach the logged event
  analytics.CallStatic("setConsent", true);
  // The second call must win: consent is first granted and then withdrawn, and false is expected
  // below.
  analytics.CallStatic("setConsent", false);
  analytics.CallStatic("setUserId", "user-7");
  analytics.CallStatic("setUserProperty", "segment", "whales");
  // The explicit 64-bit type selects the Java long parameter; a plain 30000 would be looked up as
  // an int and not be found.
  analytics.CallStatic("setSessionTimeoutDuration", std::int64_t{30000});

  const std::vector<AnalyticsEvent> events = device->analytics().events();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].name, "level_start");
  // An event logged without a bundle has no parameters at all, which differs from an empty set.
  EXPECT_FALSE(events[0].parameters);
  EXPECT_EQ(events[1].name, "level_end");
  // The level is still 3 although the bundle was changed to 4 after logging, so the event holds a
  // copy of the entries.
  EXPECT_EQ(*events[1].parameters, (std::map<std::string, JavaValue>{{"level", JavaValue::Int(3)},
                                                                     {"mode", JavaValue::String("challenge")}}));
  // Index 1 is the second logEvent call, the one that passed a bundle and so had to resolve to the
  // two-parameter overload.
  EXPECT_EQ(device->CallsOf(kFirebaseAnalyticsClass, "logEvent")[1].signature,
            "(Ljava/lang/String;Landroid/os/Bundle;)V");
  EXPECT_EQ(device->analytics().consent(), false);
  EXPECT_EQ(device->analytics().userId(), std::optional<std::string>("user-7"));
  EXPECT_EQ(device->analytics().userProperties().at("segment"), "whales");
  EXPECT_EQ(device->analytics().sessionTimeoutMillis(), 30000);
  // Java has no int overload of the session time-out.
  ExpectJavaException([&] { analytics.CallStatic("setSessionTimeoutDuration", 30); }, kNoSuchMethodError);
}

// The identifier is compared with the device's own script, which this test leaves untouched, so
// the value comes from the phone's defaults.
TEST_F(DeviceClassesTest, AppInstanceIdIsThePhonesOwnAndNeedsAListener) {
  JavaObject analytics = Instance(kFirebaseAnalyticsClass);
  ExpectJavaException([&] { analytics.Call("getAppInstanceId"); }, "java.lang.IllegalStateException");
  auto listener = Listener(kFirebaseAnalyticsListenerInterface);
  analytics.Call("setEngineProxyListener", listener);
  analytics.Call("getAppInstanceId");
  device->WaitUntilIdle();
  ASSERT_EQ(listener->count(), 1u);
  // Reading through at(0) turns an answer without arguments into a test failure instead of an
  // invalid access.
  const std::string id = listener->received()[0].args.at(0).As<std::string>();
  EXPECT_THAT(id, testing::MatchesRegex("[0-9a-f]{32}"));
  EXPECT_EQ(device->analytics().script().appInstanceId, id);
}

// Registers its listener before the test body starts, so Methods shows every answer from the first
// call on, in order of arrival. The handles here are destroyed before the base class tears down
// the device.
class RemoteConfigTest : public DeviceTest {
 protected:
  RemoteConfigTest() {
    listener = Listener(kRemoteConfigListenerInterface);
    wrapper = Instance(kRemoteConfigClass);
    wrapper.Call("setEngineProxyListener", listener);
  }
  std::vector<std::string> Methods() const {
    std::vector<std::string> methods;
    for (const auto& r : listener->received()) methods.push_back(r.method);
    return methods;
  }
  // Walks the Java list as a caller would: size, then get for each index, then the two string
  // fields of the entry. The result is a map, so list order does not matter to the comparisons. A
  // Java exception on the way leaves the function and discards the entries read so far.
  std::map<std::string, std::string> ReadEntries() {
    JavaObject list = wrapper.Call<JavaObject>("getConfigEntries");
    std::map<std::string, std::string> entries;
    const int size = list.Call<int>("size");
    for (int i = 0; i < size; ++i) {
      JavaObject entry = list.Call<JavaObject>("get", i);
      entries[entry.GetField<std::string>("key")] = entry.GetField<std::string>("value");
      // Releasing the handle inside the loop keeps at most one entry handle in use, however long
      // the list is.
      entry.Dispose();
    }
    list.Dispose();
    return entries;
  }

  std::shared_ptr<RecordingProxy> listener;
  JavaObject wrapper;
};

TEST_F(RemoteConfigTest, FetchedParametersAreReadAsAListOfEntries) {
  RemoteConfigScript script;
  script.parameters = {{"CORE_CONFIG_DIFF", "{\"a\":1}"}, {"interstitial_gap", "45"}};
  device->remoteConfig().SetScript(script);
  wrapper.Call("initialize", std::int64_t{3600});
  // The scripted parameters are already on the device, yet initialize alone does not make them
  // readable; that takes a fetch.
  EXPECT_TRUE(ReadEntries().empty());
  device->WaitUntilIdle();
  EXPECT_TRUE(device->remoteConfig().isInitialized());
  EXPECT_EQ(device->remoteConfig().minimumFetchIntervalSeconds(), 3600);
  wrapper.Call("fetch");
  device->WaitUntilIdle();
  EXPECT_EQ(Methods(), (std::vector<std::string>{"InitializeSucceeded", "FetchSucceeded"}));
  EXPECT_EQ(ReadEntries(), script.parameters);
  EXPECT_EQ(device->CallsOf(kRemoteConfigClass, "getConfigEntries").back().signature, "()Ljava/util/List;");
}

// Runs three fetches: one before any initialize, which fails, one that brings v1, and one scripted
// to fail while v2 is on offer.
TEST_F(RemoteConfigTest, FailedFetchesKeepThePreviousParameters) {
  RemoteConfigScript script;
  script.parameters = {{"k", "v1"}};
  device->remoteConfig().SetScript(script);
  wrapper.Call("fetch");  // before the initialisation was answered
  device->WaitUntilIdle();
  wrapper.Call("initialize", std::int64_t{3600});
  // There is no wait between initialize and fetch, and both answers are still expected in call
  // order.
  wrapper.Call("fetch");
  device->WaitUntilIdle();
  script.parameters = {{"k", "v2"}};
  // Changing the value along with the failure makes the check meaningful: a failed fetch that
  // stored its parameters would show v2 below.
  script.fetchFails = true;
  device->remoteConfig().SetScript(script);
  wrapper.Call("fetch");
  device->WaitUntilIdle();
  EXPECT_EQ(Methods(), (std::vector<std::string>{"FetchFailed", "InitializeSucceeded", "FetchSucceeded", "FetchFailed"}));
  EXPECT_EQ(ReadEntries(), (std::map<std::string, std::string>{{"k", "v1"}}));
}

TEST_F(RemoteConfigTest, AnInitializeReplacedBeforeItsAnswerIsNotAnswered) {
  RemoteConfigScript script;
  // The first answer would be due at 100 ms. The second initialize comes at 50 ms, so its answer
  // is due at 150 ms, and the final step of one second passes both times.
  script.initializeAnswer = AnswerScript::After(100ms);
  device->remoteConfig().SetScript(script);
  wrapper.Call("initialize", std::int64_t{3600});
  device->AdvanceTime(50ms);
  wrapper.Call("initialize", std::int64_t{60});
  device->AdvanceTime(1s);
  EXPECT_EQ(Methods(), std::vector<std::string>{"InitializeSucceeded"});
  // The interval of the replacing call counts, not the 3600 of the replaced one.
  EXPECT_EQ(device->remoteConfig().minimumFetchIntervalSeconds(), 60);
}

TEST_F(RemoteConfigTest, AJavaExceptionDuringTheListReadSurfaces) {
  RemoteConfigScript script;
  script.parameters = {{"a", "1"}, {"b", "2"}};
  // Answers given inside the call itself make waiting for the device thread unnecessary in this
  // test.
  script.initializeAnswer = script.fetchAnswer = AnswerScript::InCall();
  device->remoteConfig().SetScript(script);
  wrapper.Call("initialize", std::int64_t{3600});
  wrapper.Call("fetch");
  // One throw after one skipped call: get(0) succeeds and get(1) fails, which is why the script
  // needs two parameters. The throw is then used up, so the second read returns both entries.
  device->ThrowOnCall(kArrayListClass, "get", "java.lang.IllegalStateException", "wrapper reinitialized", 1, 1);
  ExpectJavaException([&] { ReadEntries(); }, "java.lang.IllegalStateException");
  EXPECT_EQ(ReadEntries().size(), 2u);
}

// Each value type has its own setCustomKey overload, and the stored value must keep that type.
TEST_F(DeviceClassesTest, CrashReportsHoldEachKeyWithItsJavaType) {
  JavaClass crashlytics(kCrashReportClass);
  struct Case {
    std::function<void()> call;
    std::string signature;
    JavaValue stored;
  };
  const std::vector<Case> cases = {
      {[&] { crashlytics.CallStatic("setCustomKey", "sdk", "4.2"); }, "(Ljava/lang/String;Ljava/lang/String;)V",
       JavaValue::String("4.2")},
      {[&] { crashlytics.CallStatic("setCustomKey", "level", 12); }, "(Ljava/lang/String;I)V", JavaValue::Int(12)},
      {[&] { crashlytics.CallStatic("setCustomKey", "ratio", 0.5f); }, "(Ljava/lang/String;F)V", JavaValue::Float(0.5f)},
      {[&] { crashlytics.CallStatic("setCustomKey", "tester", true); }, "(Ljava/lang/String;Z)V",
       JavaValue::Boolean(true)},
  };
  for (const Case& c : cases) {
    c.call();
    // The call just made is the last one recorded; its first argument is the key under which the
    // value is looked up.
    const JavaCall call = device->calls().back();
    EXPECT_EQ(call.signature, c.signature);
    EXPECT_EQ(device->crashReports().customKeys().at(call.arguments[0].As<std::string>()), c.stored);
  }
  // A long is not narrowed to the int overload or widened to the float one; the lookup fails
  // instead.
  ExpectJavaException([&] { crashlytics.CallStatic("setCustomKey", "big", std::int64_t{1}); }, kNoSuchMethodError);

  crashlytics.CallStatic("logMessage", "stack trace");
  crashlytics.CallStatic("setUserId", "user-7");
  crashlytics.CallStatic("logException", JavaObject::Create(kExceptionClass, "boom"));
  crashlytics.CallStatic("setCrashlyticsCollectionEnabled", false);
  EXPECT_EQ(device->crashReports().messages(), std::vector<std::optional<std::string>>{"stack trace"});
  EXPECT_EQ(device->crashReports().userId(), std::optional<std::string>("user-7"));
  ASSERT_EQ(device->crashReports().exceptions().size(), 1u);
  EXPECT_EQ(device->crashReports().exceptions()[0].className, kExceptionClass);
  EXPECT_EQ(device->crashReports().exceptions()[0].message, "boom");
  EXPECT_EQ(device->crashReports().collectionEnabled(), false);
}

TEST_F(DeviceClassesTest, LocaleIsTheScriptedDefaultOrNone) {
  // Asks for the default locale on every call, so a script set in between takes effect. A null
  // handle reads as "none".
  const auto read = [] {
    JavaObject locale = JavaClass(kLocaleClass).CallStatic<JavaObject>("getDefault");
    if (!locale) return std::string("none");
    return locale.Call<std::string>("getLanguage") + "-" + locale.Call<std::string>("getCountry");
  };
  EXPECT_EQ(read(), "en-US");
  device->locale().SetScript({true, "de", "AT"});
  EXPECT_EQ(read(), "de-AT");
  // The flag outranks the other fields: language and country are still given, but getDefault
  // returns null.
  device->locale().SetScript({false, "de", "AT"});
  EXPECT_EQ(read(), "none");
}

TEST_F(DeviceClassesTest, LaunchIntentsComeThroughTheCurrentActivityForInstalledPackagesOnly) {
  // Takes the route through the current activity and its package manager. That makes three
  // recorded calls: the static field read, getPackageManager and getLaunchIntentForPackage.
  const auto launchIntent = [](const std::string& package) {
    JavaObject activity = JavaClass(kEnginePlayerClass).GetStaticField<JavaObject>(kCurrentActivityField);
    JavaObject manager = activity.Call<JavaObject>("getPackageManager");
    return manager.Call<JavaObject>("getLaunchIntentForPackage", package);
  };
  const std::string self = engine::Application::identifier();
  EXPECT_EQ(launchIntent(self).Call<std::string>("getPackage"), self);
  // A package that is not installed gives a null intent, not a Java exception.
  EXPECT_TRUE(launchIntent("com.other.game").isNull());
  // Indexes 0 to 2 are the steps of the first launchIntent call; index 3 would already be
  // getPackage on its result.
  const std::vector<JavaCall> calls = device->calls();
  ASSERT_GE(calls.size(), 3u);
  EXPECT_EQ(calls[0].kind, JavaCall::Kind::StaticField);
  EXPECT_EQ(calls[0].signature, "Landroid/app/Activity;");
  EXPECT_EQ(calls[2].signature, "(Ljava/lang/String;)Landroid/content/Intent;");

  // The script is read, changed and set again, so fields this test does not touch keep their
  // values.
  PackageScript script = device->packages().script();
  EXPECT_EQ(script.packageCodePath, "/data/app/" + self + "/base.apk");
  script.installed.insert("com.other.game");
  device->packages().SetScript(script);
  EXPECT_FALSE(launchIntent("com.other.game").isNull());

  JavaObject activity = JavaClass(kEnginePlayerClass).GetStaticField<JavaObject>(kCurrentActivityField);
  EXPECT_EQ(activity.Call<std::string>("getPackageName"), self);
  EXPECT_EQ(activity.Call<std::string>("getPackageCodePath"), script.packageCodePath);
  // With no activity the static field still resolves but holds null.
  script.hasActivity = false;
  device->packages().SetScript(script);
  EXPECT_TRUE(JavaClass(kEnginePlayerClass).GetStaticField<JavaObject>(kCurrentActivityField).isNull());
}

}  // namespace
}  // namespace android_testing
