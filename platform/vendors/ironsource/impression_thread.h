#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace platform::vendors {

// The thread on which the simulated mediation SDK hands out impression data, as the phone's
// SDK does from a thread of its own: deliveries run one at a time, in the order posted. Work
// still queued when the thread is destroyed is dropped; the one running is finished first.
class ImpressionThread {
 public:
  // Starts the thread; the destructor drops what is still queued, finishes the running delivery
  // and joins.
  ImpressionThread();
  ~ImpressionThread();
  ImpressionThread(const ImpressionThread&) = delete;
  ImpressionThread& operator=(const ImpressionThread&) = delete;

  // From any thread; an exception escaping `delivery` is logged.
  void Post(std::function<void()> delivery);
  // Returns once everything posted before the call has run.
  void WaitUntilIdle();

 private:
  void Run(std::stop_token stop);

  std::mutex mutex_;
  std::condition_variable_any changed_;
  std::deque<std::function<void()>> queue_;  // guarded by mutex_
  bool running_ = false;                     // a delivery is running; guarded by mutex_
  std::jthread thread_;                      // last, so it starts after the rest exists
};

}  // namespace platform::vendors
