/*
 * Tests the device's task thread: tasks posted with a delay run on it in due order, against a
 * clock that either moves by hand or runs in real time. The fixture's tasks note their name and
 * device time under a mutex, and the tests read a copy after AdvanceTime or WaitUntilIdle.
 */
#include <gtest/gtest.h>

#include <mutex>
#include <stdexcept>
#include <thread>

#include "platform/android/device/device_thread.h"
#include "tests/support/log_capture.h"

using namespace std::chrono_literals;
using platform::android::DeviceThread;

namespace {

class DeviceThreadTest : public ::testing::Test {
 protected:
  // The echo setting is shared by the process, so the destructor turns it back on for later tests.
  DeviceThreadTest() { engine::Debug::SetEcho(false); }
  ~DeviceThreadTest() override { engine::Debug::SetEcho(true); }

  // Posts a task that records its name and the device time it ran at.
  void Record(const std::string& name, DeviceThread::Duration delay) {
    thread.Post(
        [this, name] {
          // Tasks run on the device thread while the test thread reads the list.
          std::lock_guard lock(mutex);
          ran.emplace_back(name, std::chrono::duration_cast<std::chrono::milliseconds>(thread.now()).count());
        },
        delay);
  }
  std::vector<std::pair<std::string, long>> Ran() {
    std::lock_guard lock(mutex);
    return ran;
  }

  testing_support::LogCapture log;
  DeviceThread thread{DeviceThread::TimeMode::Manual};
  std::mutex mutex;
  std::vector<std::pair<std::string, long>> ran;
};

TEST_F(DeviceThreadTest, ManualTimeRunsTasksInDueOrderEachAtItsOwnTime) {
  Record("late", 300ms);
  Record("early", 100ms);
  Record("same-as-early", 100ms);
  // Runs at 120 ms and adds 50 ms from there, not from the 299 ms the clock is being moved to.
  thread.Post([this] { Record("posted-by-task", 50ms); }, 120ms);
  thread.AdvanceTime(99ms);
  EXPECT_TRUE(Ran().empty());
  thread.AdvanceTime(200ms);  // to 299 ms: the task posted at 120 ms falls due at 170 ms
  EXPECT_EQ(Ran(), (std::vector<std::pair<std::string, long>>{
                       {"early", 100}, {"same-as-early", 100}, {"posted-by-task", 170}}));
  EXPECT_EQ(thread.pendingCount(), 1u);
  thread.AdvanceTime(1ms);
  EXPECT_EQ(Ran().back(), (std::pair<std::string, long>{"late", 300}));
  EXPECT_EQ(std::chrono::duration_cast<std::chrono::milliseconds>(thread.now()), 300ms);
}

TEST_F(DeviceThreadTest, TasksDueNowRunOnTheDeviceThreadWithoutMovingTime) {
  const DeviceThread::Duration before = thread.now();
  std::thread::id ranOn;
  thread.Post([&] { ranOn = std::this_thread::get_id(); });
  thread.WaitUntilIdle();
  // A default id would mean the task had not run.
  EXPECT_NE(ranOn, std::thread::id{});
  EXPECT_NE(ranOn, std::this_thread::get_id());
  EXPECT_EQ(thread.now(), before);
}

TEST_F(DeviceThreadTest, ClearDropsPendingTasksAndAThrowingTaskIsLoggedNotFatal) {
  Record("dropped", 10ms);
  thread.Clear();
  thread.Post([] { throw std::runtime_error("java side failed"); });
  Record("after", 0ms);
  // Moves past the 10 ms at which the dropped task would have run.
  thread.AdvanceTime(20ms);
  EXPECT_EQ(Ran(), (std::vector<std::pair<std::string, long>>{{"after", 0}}));
  EXPECT_EQ(log.Count(engine::LogType::Exception, "java side failed"), 1);
}

TEST_F(DeviceThreadTest, WaitingFromTheDeviceThreadItselfIsRefused) {
  // A task waiting for its own thread to become idle could not finish.
  bool refused = false;
  thread.Post([&] {
    try {
      thread.WaitUntilIdle();
    } catch (const std::logic_error&) {
      refused = true;
    }
  });
  thread.WaitUntilIdle();
  EXPECT_TRUE(refused);
}

TEST_F(DeviceThreadTest, SwitchingModesKeepsDeviceTimeGoing) {
  thread.AdvanceTime(5s);
  thread.SetTimeMode(DeviceThread::TimeMode::Real);
  // A lower bound, since real time goes on between the calls.
  EXPECT_GE(thread.now(), DeviceThread::Duration{5s});
  EXPECT_THROW(thread.AdvanceTime(1s), std::logic_error);
  thread.SetTimeMode(DeviceThread::TimeMode::Manual);
  EXPECT_GE(thread.now(), DeviceThread::Duration{5s});
}

}  // namespace
