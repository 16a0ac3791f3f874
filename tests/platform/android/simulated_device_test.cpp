/*
 * Checks the simulated device itself: its lifetime, its reset, its use from several threads and
 * its clock. Most answers here come through a RecordingProxy listener, whose count shows whether
 * the device has delivered them. The first tests control the device's time by hand, while the last
 * fixture ties it to engine frames, so stepping the engine is what makes an answer fall due.
 */
#include <atomic>

#include "platform/android/bridge/android_bundle.h"
#include "tests/platform/android/device_test_fixture.h"
#include "tests/support/engine_fixture.h"

namespace android_testing {
namespace {

using SimulatedDeviceTest = DeviceTest;

TEST_F(SimulatedDeviceTest, OneDeviceAtATimeAndItsClassesGoWithIt) {
  EXPECT_EQ(&SimulatedDevice::Current(), device.get());
  EXPECT_THROW(SimulatedDevice second, std::logic_error);
  // Ends the fixture's device early; the pointer is null from here on.
  device.reset();
  EXPECT_EQ(SimulatedDevice::TryCurrent(), nullptr);
  EXPECT_THROW(JavaClass{kLocaleClass}, JavaException);
  EXPECT_NO_THROW(JavaObject::Create(kBundleClass));  // the runtime's own classes stay
}

TEST_F(SimulatedDeviceTest, ResetDropsPendingAnswersRecordsAndScriptsButKeepsTheTimeMode) {
  device->locale().SetScript({true, "fr", "FR"});
  auto listener = Listener(kAdvertisingIdListenerInterface);
  // Works on a copy and changes only the answer's timing, so the script's other fields keep their
  // values.
  AdvertisingIdScript script = device->advertisingId().script();
  script.answer = AnswerScript::After(1s);
  device->advertisingId().SetScript(script);
  JavaClass(kAdvertisingIdClass).CallStatic("fetchAdvertisingIdInfo", listener);
  EXPECT_EQ(device->pendingAnswers(), 1u);

  device->Reset();
  EXPECT_EQ(device->pendingAnswers(), 0u);
  EXPECT_TRUE(device->calls().empty());
  EXPECT_EQ(device->locale().script().language, "en");
  EXPECT_EQ(device->timeMode(), SimulatedDevice::TimeMode::Manual);
  // An hour is far beyond the scripted 1 s, so an answer that had survived the reset would reach
  // the listener now.
  device->AdvanceTime(1h);
  EXPECT_EQ(listener->count(), 0u);
}

TEST_F(SimulatedDeviceTest, ConcurrentCallersAreAllServed) {
  constexpr int kThreads = 6, kCalls = 50;
  std::vector<std::shared_ptr<RecordingProxy>> listeners;
  // The vector is filled before any thread starts and not resized afterwards, so the callers can
  // index it without a lock.
  for (int t = 0; t < kThreads; ++t) listeners.push_back(Listener(kAdvertisingIdListenerInterface));
  std::atomic<bool> done{false};
  std::vector<std::thread> callers;
  for (int t = 0; t < kThreads; ++t) {
    callers.emplace_back([&, t] {
      JavaClass analytics(kFirebaseAnalyticsClass);
      for (int i = 0; i < kCalls; ++i) {
        analytics.CallStatic("logEvent", "event_" + std::to_string(t));
        JavaClass(kAdvertisingIdClass).CallStatic("fetchAdvertisingIdInfo", listeners[t]);
        JavaObject::Create(kBundleClass).Call("putInt", "i", i);
      }
    });
  }
  // Meanwhile the main thread moves device time and changes scripts.
  std::thread mover([&] {
    // The flag is set only after all callers have joined, so script and time changes can overlap
    // their whole run.
    while (!done) {
      device->locale().SetScript({true, "de", "DE"});
      device->AdvanceTime(1ms);
    }
  });
  for (std::thread& c : callers) c.join();
  done = true;
  mover.join();
  // Answers may still be under way after the joins, so the counts wait until the device is idle.
  device->WaitUntilIdle();
  // 6 threads with 50 rounds each give 300 events and 300 listener calls, 50 of them on each
  // listener.
  EXPECT_EQ(device->analytics().events().size(), std::size_t{kThreads * kCalls});
  for (const auto& l : listeners) EXPECT_EQ(l->count(), std::size_t{kCalls});
  EXPECT_EQ(device->listenerCalls().size(), std::size_t{kThreads * kCalls});
}

// The device's time follows the engine's frames.
class FramesDeviceTest : public testing_support::EngineTest {
 protected:
  FramesDeviceTest() { device.FollowFrames(engine); }
  SimulatedDevice device;
};

TEST_F(FramesDeviceTest, ConsentUserAnswersAfterTheFramesOfHisThinkingTime) {
  auto listener = std::make_shared<RecordingProxy>(kConsentListenerInterface);
  JavaClass(kConsentPlatformClass)
      .CallStatic<JavaObject>("getInstance")
      .Call("showFirstLayerIfNeeded", listener, true, 0, false);
  // At 60 frames per second the answer at 1.5 s falls on frame 90: 85 steps stop five frames
  // short, and 95 are five past it.
  Step(85);  // 1.417 s
  EXPECT_EQ(listener->count(), 0u);
  Step(10);  // 1.583 s: the default user accepted at 1.5 s
  EXPECT_EQ(listener->count(), 1u);
  EXPECT_TRUE(device.followsFrames());
  // Choosing a time mode also ends the link to the engine's frames.
  device.SetTimeMode(SimulatedDevice::TimeMode::Real);
  EXPECT_FALSE(device.followsFrames());
}

}  // namespace
}  // namespace android_testing
