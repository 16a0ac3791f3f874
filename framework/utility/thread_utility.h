#pragma once

#include <functional>
#include <future>
#include <string>
#include <thread>

namespace Tessarin::Utility {

// Gets work done on the engine's main thread from any thread. A callback given on the main
// thread runs at once; from any other thread it is queued, and the frame's drain runs the
// queue in the order the callbacks were added (the frame host's per-frame tick, or, while
// there is none, the engine system MainThreadQueueDrain). Until SetMainThreadId has run no
// thread is the main thread, so every callback is queued.
class ThreadUtility {
 public:
  static constexpr const char* NeverDispatchedWarning =
      "The main thread dispatcher method was never called. Make sure that the method "
      "ThreadUtility.InvokeAwaitingCallbacks is invoked, or that FrameHost service is installed for the engine.";

  // Records the calling thread as the main thread (the engine's hook after the first scene).
  static void SetMainThreadId();
  static bool IsMainThread();

  // Empty callbacks are ignored.
  static void ExecuteOnMainThread(std::function<void()> callback);

  // Takes the whole queue at once and runs it in order on the calling (main) thread. Each
  // callback runs inside the engine's exception boundary: one that throws is logged and the
  // rest still run. A callback queued meanwhile by another thread waits for the next drain.
  static void InvokeAwaitingCallbacks();
  // Whether the drain has run at least once.
  static bool WasDispatched();

  // A new thread named `name` that logs its start, runs `targetMethod` and logs the result,
  // then calls `callback` (if any) with whether the method ended normally. The caller owns
  // the thread. An empty method logs an error and starts nothing.
  static std::jthread RunMethodInThread(std::string name, std::function<void()> targetMethod,
                                        std::function<void(bool)> callback = {});
  // The same for a method that returns a task; the thread waits for the task.
  static std::jthread RunMethodInThreadAsync(std::string name, std::function<std::future<void>()> targetTaskMethod,
                                             std::function<void(bool)> callback = {});

  // Forgets the main thread, the drain flag and what is queued (a restart, for tests).
  static void Reset();
};

}  // namespace Tessarin::Utility
