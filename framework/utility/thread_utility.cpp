/*
 * Hands callbacks to the main thread and runs work on named threads. SetMainThreadId comes first;
 * after it, ExecuteOnMainThread runs a callback directly on that thread and queues it from any
 * other. Queued callbacks wait until InvokeAwaitingCallbacks is called, which must happen on the
 * main thread because the drain runs them on its caller.
 */
#include "framework/utility/thread_utility.h"

#include <pthread.h>

#include <atomic>
#include <memory>
#include <utility>

#include "engine/core/exception_boundary.h"
#include "framework/logging/log.h"

namespace Tessarin::Utility {

namespace {

// The queue is a lock-free stack of single callbacks: producers push with a
// compare-and-exchange loop; the drain takes the whole stack with one exchange and reverses
// it, which gives the callbacks in the order they were added (so each producer's order holds).
struct Node {
  std::function<void()> callback;
  Node* next = nullptr;
};

struct DispatchState {
  // A default id equals no running thread, so until it is set every callback is queued.
  std::atomic<std::thread::id> mainThreadId{};
  std::atomic<bool> wasDispatched{false};
  std::atomic<Node*> head{nullptr};

  // Callbacks still queued at exit are freed without running.
  ~DispatchState() { Free(head.exchange(nullptr)); }

  static void Free(Node* node) {
    while (node) delete std::exchange(node, node->next);
  }
};

DispatchState& dispatch() {
  static DispatchState state;
  return state;
}

void Push(std::function<void()> callback) {
  auto* node = new Node{std::move(callback)};
  auto& head = dispatch().head;
  node->next = head.load(std::memory_order_relaxed);
  // A failed exchange loads the current head into node->next, so the retry needs no body. Release
  // pairs with the drain's acquire and makes the callback's contents visible there.
  while (!head.compare_exchange_weak(node->next, node, std::memory_order_release, std::memory_order_relaxed)) {
  }
}

std::jthread StartNamedThread(std::string name, std::function<void()> run, std::function<void(bool)> callback) {
  return std::jthread([name = std::move(name), run = std::move(run), callback = std::move(callback)] {
    // Linux keeps at most 15 characters of a thread name.
    pthread_setname_np(pthread_self(), name.substr(0, 15).c_str());
    Log::InfoFormat("[Thread / {0}] Started", name);
    bool succeeded = true;
    // An exception leaving a thread function would end the process, so it becomes `succeeded` =
    // false. The callback then runs on this same thread.
    try {
      run();
    } catch (...) {
      succeeded = false;
      Log::ErrorFormat("Exception while executing thread:\n{0}", std::current_exception());
    }
    Log::InfoFormat("[Thread / {0}] Result: {1}", name, succeeded ? "Success" : "Unexpected error");
    if (callback) engine::CallGuarded([&] { callback(succeeded); });
  });
}

}  // namespace

void ThreadUtility::SetMainThreadId() { dispatch().mainThreadId = std::this_thread::get_id(); }

bool ThreadUtility::IsMainThread() { return dispatch().mainThreadId.load() == std::this_thread::get_id(); }

void ThreadUtility::ExecuteOnMainThread(std::function<void()> callback) {
  if (!callback) return;
  if (!IsMainThread()) {
    Push(std::move(callback));
    return;
  }
  if (!dispatch().wasDispatched) Log::Warning(NeverDispatchedWarning);
  engine::CallGuarded(callback);
}

void ThreadUtility::InvokeAwaitingCallbacks() {
  auto& state = dispatch();
  // Set before the callbacks run, so those calling ExecuteOnMainThread cause no warning.
  state.wasDispatched = true;
  // Callbacks pushed from now on wait for the next call. Pushing A, B, C left C, B, A, which the
  // loop below turns round.
  Node* taken = state.head.exchange(nullptr, std::memory_order_acquire);
  Node* ordered = nullptr;
  while (taken) {
    Node* next = taken->next;
    taken->next = ordered;
    ordered = taken;
    taken = next;
  }
  while (ordered) {
    std::unique_ptr<Node> node(std::exchange(ordered, ordered->next));
    engine::CallGuarded(node->callback);
  }
}

bool ThreadUtility::WasDispatched() { return dispatch().wasDispatched; }

std::jthread ThreadUtility::RunMethodInThread(std::string name, std::function<void()> targetMethod,
                                              std::function<void(bool)> callback) {
  if (!targetMethod) {
    Log::Error("Target method passed to the thread is null");
    return {};
  }
  return StartNamedThread(std::move(name), std::move(targetMethod), std::move(callback));
}

std::jthread ThreadUtility::RunMethodInThreadAsync(std::string name, std::function<std::future<void>()> targetTaskMethod,
                                                   std::function<void(bool)> callback) {
  if (!targetTaskMethod) {
    Log::Error("Target method passed to the thread is null");
    return {};
  }
  // get() blocks the named thread until the future is ready and rethrows its error, so the
  // reported result covers the asynchronous work too.
  return StartNamedThread(
      std::move(name), [method = std::move(targetTaskMethod)] { method().get(); }, std::move(callback));
}

// Drops queued callbacks without running them; SetMainThreadId is needed again afterwards.
void ThreadUtility::Reset() {
  auto& state = dispatch();
  state.mainThreadId = std::thread::id{};
  state.wasDispatched = false;
  DispatchState::Free(state.head.exchange(nullptr));
}

}  // namespace Tessarin::Utility
