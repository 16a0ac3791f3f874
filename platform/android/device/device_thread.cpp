/*
 * Runs posted tasks one at a time on a worker thread, ordered by due time and then by posting.
 * Post, the mode switch and the advances change the shared state under one mutex and signal wake_;
 * the worker signals idle_ after each task, and the advancing and waiting calls sleep on that. In
 * manual mode a task may run once its due time is within manualLimit_, and manualNow_ follows the
 * tasks up to that limit. Tasks run with the mutex released, so they may post more work.
 */
#include "platform/android/device/device_thread.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/exception_boundary.h"

namespace platform::android {

DeviceThread::DeviceThread(TimeMode mode) : mode_(mode), realStart_(std::chrono::steady_clock::now()) {
  worker_ = std::thread([this] { Run(); });
}

DeviceThread::~DeviceThread() {
  // Outlives the lock and the join, so the captures are destroyed with the mutex free; a Post from
  // their destructors returns at once on stopping_.
  decltype(tasks_) dropped;
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    dropped.swap(tasks_);
  }
  wake_.notify_all();
  worker_.join();
}

DeviceThread::Duration DeviceThread::NowLocked() const {
  if (mode_ == TimeMode::Manual) return manualNow_;
  return std::chrono::duration_cast<Duration>(std::chrono::steady_clock::now() - realStart_);
}

DeviceThread::Duration DeviceThread::now() const {
  std::lock_guard lock(mutex_);
  return NowLocked();
}

DeviceThread::TimeMode DeviceThread::timeMode() const {
  std::lock_guard lock(mutex_);
  return mode_;
}

void DeviceThread::SetTimeMode(TimeMode mode) {
  {
    std::lock_guard lock(mutex_);
    if (mode == mode_) return;
    const Duration current = NowLocked();
    mode_ = mode;
    if (mode == TimeMode::Manual) {
      manualNow_ = manualLimit_ = current;
    } else {
      // Shifts time 0 back so the clock carries on: switched at 5 s, realStart_ becomes now minus
      // 5 s and NowLocked gives 5 s again.
      realStart_ = std::chrono::steady_clock::now() - std::chrono::duration_cast<std::chrono::steady_clock::duration>(current);
    }
  }
  wake_.notify_all();
}

void DeviceThread::Post(std::function<void()> task, Duration delay) {
  {
    std::lock_guard lock(mutex_);
    if (stopping_) return;
    // A negative delay counts as zero. nextOrder_ keeps keys unique, so two tasks due at 10 ms
    // both stay in the map.
    tasks_.emplace(Key{NowLocked() + std::max(delay, Duration{0}), nextOrder_++}, std::move(task));
  }
  wake_.notify_all();
}

bool DeviceThread::HasDueTaskLocked() const {
  if (tasks_.empty()) return false;
  const Duration due = tasks_.begin()->first.first;
  return mode_ == TimeMode::Manual ? due <= manualLimit_ : due <= NowLocked();
}

void DeviceThread::Run() {
  std::unique_lock lock(mutex_);
  while (!stopping_) {
    if (!HasDueTaskLocked()) {
      if (tasks_.empty() || mode_ == TimeMode::Manual) {
        // Manual time does not pass by itself, so the worker sleeps until it is signalled.
        wake_.wait(lock);
      } else {
        const auto at = realStart_ + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                         tasks_.begin()->first.first);
        wake_.wait_until(lock, at);
      }
      continue;
    }
    auto node = tasks_.extract(tasks_.begin());
    // From time 0 with limit 100 ms and tasks due at 30 and 70, the first sees now() at 30; what
    // it posts with a delay of 20 is due at 50 and runs before the second.
    if (mode_ == TimeMode::Manual) manualNow_ = std::max(manualNow_, node.key().first);
    running_ = true;
    lock.unlock();
    engine::CallGuarded(node.mapped());
    // Destroys the captures before locking again, as their destructors may post, and while
    // running_ still holds off the waiters.
    node = {};
    lock.lock();
    running_ = false;
    idle_.notify_all();
  }
  running_ = false;
  idle_.notify_all();
}

// A task that waited on idle_ would wait for its own end, because running_ stays true until it
// returns.
void DeviceThread::RequireOtherThread(const char* what) const {
  if (IsDeviceThread()) throw std::logic_error(std::string("DeviceThread::") + what + " called on the device thread");
}

void DeviceThread::AdvanceTime(Duration by) {
  RequireOtherThread("AdvanceTime");
  std::unique_lock lock(mutex_);
  if (mode_ != TimeMode::Manual) throw std::logic_error("device time is advanced by hand only in manual mode");
  // An advance under way ends first; this one goes on from where it ended.
  idle_.wait(lock, [&] { return stopping_ || (!running_ && !HasDueTaskLocked()); });
  manualNow_ = std::max(manualNow_, manualLimit_);
  advancing_ = false;
  manualLimit_ = manualNow_ + std::max(by, Duration{0});
  wake_.notify_all();
  idle_.wait(lock, [&] { return stopping_ || (!running_ && !HasDueTaskLocked()); });
  manualNow_ = manualLimit_;
}

void DeviceThread::BeginAdvance(Duration by) {
  {
    std::lock_guard lock(mutex_);
    if (mode_ != TimeMode::Manual) throw std::logic_error("device time is advanced by hand only in manual mode");
    manualLimit_ = std::max(manualLimit_, manualNow_ + std::max(by, Duration{0}));
    advancing_ = true;
  }
  wake_.notify_all();
}

void DeviceThread::FinishAdvance() {
  RequireOtherThread("FinishAdvance");
  std::unique_lock lock(mutex_);
  idle_.wait(lock, [&] { return stopping_ || (!running_ && !HasDueTaskLocked()); });
  manualNow_ = std::max(manualNow_, manualLimit_);
  advancing_ = false;
}

bool DeviceThread::isAdvancing() const {
  std::lock_guard lock(mutex_);
  return advancing_;
}

void DeviceThread::WaitUntilIdle() {
  RequireOtherThread("WaitUntilIdle");
  std::unique_lock lock(mutex_);
  idle_.wait(lock, [&] { return stopping_ || (!running_ && !HasDueTaskLocked()); });
}

void DeviceThread::Clear() {
  // Destroyed after the lock is released: a task's captures may post.
  decltype(tasks_) dropped, postedMeanwhile;
  std::unique_lock lock(mutex_);
  dropped.swap(tasks_);
  if (IsDeviceThread()) return;
  idle_.wait(lock, [&] { return !running_; });
  postedMeanwhile.swap(tasks_);  // by the task that was running
}

std::size_t DeviceThread::pendingCount() const {
  std::lock_guard lock(mutex_);
  return tasks_.size();
}

}  // namespace platform::android
