/*
 * A worker loop takes deliveries off a mutex-guarded queue and runs them one at a time, while a
 * single condition variable signals new work, finished work and the stop.
 */
#include "platform/vendors/ironsource/impression_thread.h"

#include "engine/core/exception_boundary.h"

namespace platform::vendors {

ImpressionThread::ImpressionThread() : thread_([this](std::stop_token stop) { Run(stop); }) {}

ImpressionThread::~ImpressionThread() {
  thread_.request_stop();
  changed_.notify_all();
}

void ImpressionThread::Post(std::function<void()> delivery) {
  {
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(delivery));
  }
  changed_.notify_all();
}

void ImpressionThread::WaitUntilIdle() {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return queue_.empty() && !running_; });
}

void ImpressionThread::Run(std::stop_token stop) {
  std::unique_lock lock(mutex_);
  while (true) {
    changed_.wait(lock, stop, [this] { return !queue_.empty(); });
    if (stop.stop_requested()) break;
    std::function<void()> delivery = std::move(queue_.front());
    queue_.pop_front();
    running_ = true;
    // The delivery runs unlocked, so it may itself call Post without deadlocking; running_ stays
    // true meanwhile, so WaitUntilIdle does not take the emptied queue for idle.
    lock.unlock();
    engine::CallGuarded(delivery);
    lock.lock();
    running_ = false;
    changed_.notify_all();
  }
  // Whoever waits for the queue to empty is not left waiting.
  queue_.clear();
  running_ = false;
  changed_.notify_all();
}

}  // namespace platform::vendors
