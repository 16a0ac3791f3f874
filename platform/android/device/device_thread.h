#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <thread>
#include <utility>

namespace platform::android {

// The simulated device's Java thread: one worker that runs the device's answers in the order
// they fall due. Device time either follows the steady clock (the desktop game) or is manual
// (tests, the headless runner): then it moves only by AdvanceTime, which runs every task that
// falls due on the way, each at its own due time, before it returns. Tasks run inside the
// engine's exception boundary, as an uncaught exception on a Java thread would be reported.
class DeviceThread {
 public:
  using Duration = std::chrono::nanoseconds;
  enum class TimeMode { Real, Manual };

  // Device time starts at 0 in `mode`.
  explicit DeviceThread(TimeMode mode = TimeMode::Real);
  ~DeviceThread();  // pending tasks are dropped
  DeviceThread(const DeviceThread&) = delete;
  DeviceThread& operator=(const DeviceThread&) = delete;

  // Runs `task` on the device thread once `delay` of device time has passed.
  void Post(std::function<void()> task, Duration delay = {});

  // Whether device time is real or manual.
  TimeMode timeMode() const;
  // Device time goes on from where it is in the new mode.
  void SetTimeMode(TimeMode mode);
  // Device time since the thread started.
  Duration now() const;

  // Manual time: moves device time on by `by` and returns once every task due by then has run.
  // Not to be called from the device thread itself.
  void AdvanceTime(Duration by);
  // Manual time, in two halves: BeginAdvance moves device time on by `by` and returns at once,
  // so the tasks due by then run on the device thread while the caller goes on, as a phone's
  // Java side answers while the game runs; FinishAdvance returns once they have run.
  // AdvanceTime during such an advance first waits for it to finish.
  void BeginAdvance(Duration by);
  void FinishAdvance();
  // Between a BeginAdvance and its FinishAdvance.
  bool isAdvancing() const;
  // Returns once no task is due now and none is running. Not from the device thread.
  void WaitUntilIdle();
  // Drops every pending task; waits for a running one unless called from the device thread.
  void Clear();

  // How many tasks wait, due or not; and whether the caller runs on the device thread.
  std::size_t pendingCount() const;
  bool IsDeviceThread() const { return std::this_thread::get_id() == worker_.get_id(); }

 private:
  using Key = std::pair<Duration, std::uint64_t>;  // due time, then posting order

  void Run();
  Duration NowLocked() const;
  bool HasDueTaskLocked() const;
  void RequireOtherThread(const char* what) const;

  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::map<Key, std::function<void()>> tasks_;
  std::uint64_t nextOrder_ = 0;
  TimeMode mode_ = TimeMode::Real;
  std::chrono::steady_clock::time_point realStart_;  // device time 0 in real mode
  Duration manualNow_{0};                            // device time in manual mode
  Duration manualLimit_{0};                          // tasks due by this may run (manual)
  bool advancing_ = false;                           // set by BeginAdvance, cleared when it is finished
  bool running_ = false;
  bool stopping_ = false;
  std::thread worker_;
};

}  // namespace platform::android
