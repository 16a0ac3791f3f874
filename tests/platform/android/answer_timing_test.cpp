/*
 * Runs the same set of timing checks over each request in a table, so that Java classes with
 * different ways of answering are held to one contract. A table entry knows how to script its
 * answer's timing and how to make the call; the fixture resets the simulated device, applies the
 * script and creates the listener. The tests then move the device's clock and look at how many
 * answers came, through which method and on which thread. A new kind of request needs just a new
 * entry.
 */
#include "tests/platform/android/device_test_fixture.h"

namespace android_testing {
namespace {

// One kind of request whose answer reaches a listener, with everything needed to script its
// timing and to make it.
struct Request {
  // Becomes the suffix of the test name, so it must be unique and made of letters and digits.
  std::string name;
  std::string listenerInterface;
  // Compared with the method name of each received call, so a failure callback can't pass for a
  // success.
  std::string answer;  // the listener method that answers
  // Used to count the recorded calls and to make exactly this call throw.
  std::string javaClass, javaMember;  // the call that makes the request
  // Runs before the test's listener exists and may make calls of its own to bring the device into
  // the needed state.
  std::function<void(SimulatedDevice&, const AnswerScript&)> script;
  std::function<void(const std::shared_ptr<RecordingProxy>&)> make;
};

// GoogleTest finds this by argument-dependent lookup and prints the name on failure; otherwise it
// would dump the bytes of the struct.
void PrintTo(const Request& request, std::ostream* out) { *out << request.name; }

// The consent platform answers without a screen once every template was decided.
void DecideConsentFirst(SimulatedDevice& device) {
  ConsentPlatformScript script;
  // Answering in the call means that the decisions are made before this function returns, with no
  // clock to advance.
  script.answer = AnswerScript::InCall();
  device.consentPlatform().SetScript(script);
  // The listener is a throwaway one, so this preparatory answer is not counted among those the
  // test expects.
  JavaClass(kConsentPlatformClass)
      .CallStatic<JavaObject>("getInstance")
      .Call("showFirstLayerIfNeeded", std::make_shared<RecordingProxy>(kConsentListenerInterface), true, 0, false);
}

void ScriptAdvertisingId(SimulatedDevice& device, const AnswerScript& timing) {
  // Starts from the present script so that its other settings survive the change of timing.
  AdvertisingIdScript script = device.advertisingId().script();
  script.answer = timing;
  device.advertisingId().SetScript(script);
}

JavaObject Instance(const char* className) { return JavaClass(className).CallStatic<JavaObject>("getInstance"); }

const std::vector<Request>& Requests() {
  // Built at the first call and kept for the whole run, so the returned reference stays valid.
  static const std::vector<Request> requests = {
      {"ConsentFirstLayerRemembered", kConsentListenerInterface, "ResponseReceived", kConsentPlatformClass,
       "showFirstLayerIfNeeded",
       [](SimulatedDevice& device, const AnswerScript& timing) {
         // With the decisions made, no user has to act and the answer follows the scripted timing
         // alone. The new script must be set afterwards, or it would delay the preparation too.
         DecideConsentFirst(device);
         ConsentPlatformScript script;
         script.answer = timing;
         device.consentPlatform().SetScript(script);
       },
       [](const auto& listener) {
         Instance(kConsentPlatformClass).Call("showFirstLayerIfNeeded", listener, true, 0, false);
       }},
      {"ConsentFailure", kConsentListenerInterface, "ResponseFailed", kConsentPlatformClass, "showSecondLayer",
       [](SimulatedDevice& device, const AnswerScript& timing) {
         ConsentPlatformScript script;
         script.answer = timing;
         // A failure text turns the answer into ResponseFailed.
         script.failure = "settings could not be loaded";
         device.consentPlatform().SetScript(script);
       },
       [](const auto& listener) { Instance(kConsentPlatformClass).Call("showSecondLayer", listener, false); }},
      {"AdvertisingId", kAdvertisingIdListenerInterface, "AdvertisingIdInfoReceived", kAdvertisingIdClass,
       "fetchAdvertisingIdInfo",
       ScriptAdvertisingId,
       [](const auto& listener) { JavaClass(kAdvertisingIdClass).CallStatic("fetchAdvertisingIdInfo", listener); }},
      {"NativeAdvertisements", kNativeAdvertisementsListenerInterface, "onAdvertisingIdentifierStatusReceived",
       kNativeAdvertisementsClass, "determineAdvertisingInfo",
       ScriptAdvertisingId,
       [](const auto& listener) {
         JavaObject advertisements = Instance(kNativeAdvertisementsClass);
         // The request itself takes no listener, so it has to be registered before the call or an
         // answer given inside the call would be lost.
         advertisements.Call("setEngineProxyListener", listener);
         advertisements.Call("determineAdvertisingInfo");
       }},
      {"AppInstanceId", kFirebaseAnalyticsListenerInterface, "AppInstanceIdReceived", kFirebaseAnalyticsClass,
       "getAppInstanceId",
       [](SimulatedDevice& device, const AnswerScript& timing) {
         FirebaseAnalyticsScript script = device.analytics().script();
         script.answer = timing;
         device.analytics().SetScript(script);
       },
       [](const auto& listener) {
         JavaObject analytics = Instance(kFirebaseAnalyticsClass);
         analytics.Call("setEngineProxyListener", listener);
         analytics.Call("getAppInstanceId");
       }},
      {"RemoteConfigInitialize", kRemoteConfigListenerInterface, "InitializeSucceeded", kRemoteConfigClass,
       "initialize",
       [](SimulatedDevice& device, const AnswerScript& timing) {
         RemoteConfigScript script;
         script.initializeAnswer = timing;
         device.remoteConfig().SetScript(script);
       },
       [](const auto& listener) {
         JavaObject wrapper = Instance(kRemoteConfigClass);
         wrapper.Call("setEngineProxyListener", listener);
         // The explicit 64-bit type makes this a Java long; the argument types have to match the
         // Java method's signature.
         wrapper.Call("initialize", std::int64_t{3600});
       }},
      {"RemoteConfigFetch", kRemoteConfigListenerInterface, "FetchSucceeded", kRemoteConfigClass, "fetch",
       [](SimulatedDevice& device, const AnswerScript& timing) {
         RemoteConfigScript script;
         // The fetch is tried on an initialised wrapper, so initialising is answered at once here,
         // before the test's listener is registered. InitializeSucceeded therefore does not reach
         // it.
         script.initializeAnswer = AnswerScript::InCall();
         device.remoteConfig().SetScript(script);
         Instance(kRemoteConfigClass).Call("initialize", std::int64_t{3600});
         // Set after initialising, so the tested timing applies to the fetch and not to the
         // preparation.
         script.fetchAnswer = timing;
         device.remoteConfig().SetScript(script);
       },
       [](const auto& listener) {
         JavaObject wrapper = Instance(kRemoteConfigClass);
         wrapper.Call("setEngineProxyListener", listener);
         wrapper.Call("fetch");
       }},
  };
  return requests;
}

class AnswerTimingTest : public DeviceTest, public ::testing::WithParamInterface<Request> {
 protected:
  // A fresh phone with the request's answer scripted as `timing`, and a listener for it.
  std::shared_ptr<RecordingProxy> Prepare(const AnswerScript& timing) {
    // The reset comes before the script, because the script may make calls whose effects the reset
    // would wipe out.
    device->Reset();
    GetParam().script(*device, timing);
    return Listener(GetParam().listenerInterface);
  }

  // Checks that exactly count answers came, each by the expected method and on the given thread.
  // The ASSERT leaves just this helper, so a caller's later lines still run.
  void ExpectAnswers(const RecordingProxy& listener, std::size_t count, std::thread::id thread) {
    const auto received = listener.received();
    ASSERT_EQ(received.size(), count);
    for (const auto& r : received) {
      EXPECT_EQ(r.method, GetParam().answer);
      EXPECT_EQ(r.thread, thread);
    }
  }
};

TEST_P(AnswerTimingTest, DelayedAnswerComesOnTheDeviceThreadOnceItsTimeHasCome) {
  auto listener = Prepare(AnswerScript::After(250ms));
  GetParam().make(listener);
  // One millisecond short of the delay: the answer must not come early, and the next step of 1 ms
  // must be enough.
  device->AdvanceTime(249ms);
  EXPECT_EQ(listener->count(), 0u);
  device->AdvanceTime(1ms);
  ASSERT_EQ(listener->count(), 1u);
  // The device thread's id is taken from the answer itself, then shown to differ from the test's
  // own thread.
  const std::thread::id deviceThread = listener->received()[0].thread;
  EXPECT_NE(deviceThread, std::this_thread::get_id());
  ExpectAnswers(*listener, 1, deviceThread);
}

TEST_P(AnswerTimingTest, InlineAnswerComesInsideTheCallOnTheCallersThread) {
  auto listener = Prepare(AnswerScript::InCall());
  GetParam().make(listener);
  // No time is advanced, so an answer that was queued instead of given in the call would be
  // missing here.
  ExpectAnswers(*listener, 1, std::this_thread::get_id());
}

TEST_P(AnswerTimingTest, NoAnswerMeansNoneEver) {
  auto listener = Prepare(AnswerScript::NoAnswer());
  GetParam().make(listener);
  device->AdvanceTime(std::chrono::hours(1));
  EXPECT_EQ(listener->count(), 0u);
  // Nothing may be left waiting either, which tells a missing answer from one that is merely very
  // late.
  EXPECT_EQ(device->pendingAnswers(), 0u);
}

TEST_P(AnswerTimingTest, RepeatedAnswerIsDeliveredAgainAndAgain) {
  auto listener = Prepare(AnswerScript::After(10ms).Repeated(3));
  GetParam().make(listener);
  device->AdvanceTime(25ms);
  // Repeats come at the same interval: 10 and 20 ms have passed by 25 ms, and the third is due at
  // 30.
  EXPECT_EQ(listener->count(), 2u);
  // Far more time than needed, to show that the repeats stop at three.
  device->AdvanceTime(1s);
  EXPECT_EQ(listener->count(), 3u);
}

TEST_P(AnswerTimingTest, JavaExceptionOnTheCallSurfacesAndNothingIsAnswered) {
  auto listener = Prepare(AnswerScript::InCall());
  // Preparing may already have made the same call, as it does for the remembered consent, so the
  // count is compared with this number and not with zero.
  const std::size_t callsBefore = device->CallsOf(GetParam().javaClass, GetParam().javaMember).size();
  // Armed after Prepare, since otherwise the preparing call could use up the exception.
  device->ThrowOnCall(GetParam().javaClass, GetParam().javaMember, "java.lang.RuntimeException", "service died");
  try {
    GetParam().make(listener);
    ADD_FAILURE() << "no Java exception";
  } catch (const JavaException& e) {
    EXPECT_EQ(e.javaClassName(), "java.lang.RuntimeException");
    EXPECT_EQ(e.javaMessage(), "service died");
  }
  // Gives an answer wrongly queued before the throw the time to arrive.
  device->AdvanceTime(1s);
  EXPECT_EQ(listener->count(), 0u);
  // The call is recorded even though it threw.
  EXPECT_EQ(device->CallsOf(GetParam().javaClass, GetParam().javaMember).size(), callsBefore + 1);
}

INSTANTIATE_TEST_SUITE_P(EveryAnsweringClass, AnswerTimingTest, ::testing::ValuesIn(Requests()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace android_testing
