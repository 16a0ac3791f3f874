#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/exception_boundary.h"
#include "framework/utility/errors.h"
#include "framework/utility/thread_utility.h"

namespace Tessarin::Utility {

template <class T>
class Task;

namespace detail {

// A coroutine suspended at a co_await, owned until it is resumed: dropping the owner without
// resuming destroys the suspended frame, so a wait that can never end frees what it holds.
class SuspendedCoroutine {
 public:
  explicit SuspendedCoroutine(std::coroutine_handle<> handle) : handle_(handle) {}
  ~SuspendedCoroutine() {
    if (handle_) handle_.destroy();
  }
  SuspendedCoroutine(const SuspendedCoroutine&) = delete;
  SuspendedCoroutine& operator=(const SuspendedCoroutine&) = delete;

  // Resumes the frame once (a second call does nothing); the frame then belongs to its coroutine.
  void Resume() {
    if (auto handle = std::exchange(handle_, {})) handle.resume();
  }
  // Gives the frame back to its coroutine, which goes on by itself.
  void Release() { handle_ = {}; }

 private:
  std::coroutine_handle<> handle_;
};

// The shared outcome of one task and the continuations waiting for it. A continuation added
// on the main thread runs on the main thread: at once when the task completes there, else
// through the main-thread queue. Added on any other thread, it runs where the task completes.
template <class T>
class TaskState {
 public:
  using Outcome = std::variant<std::monostate, T, std::exception_ptr>;

  // Whether an outcome (a value or an error) is set, and whether it is an error.
  bool IsCompleted() const {
    std::lock_guard lock(mutex_);
    return outcome_.index() != 0;
  }

  // The value, or the error rethrown; InvalidOperationException while pending.
  T Get() const {
    std::lock_guard lock(mutex_);
    if (const auto* error = std::get_if<std::exception_ptr>(&outcome_)) std::rethrow_exception(*error);
    if (const auto* value = std::get_if<T>(&outcome_)) return *value;
    throw InvalidOperationException("The task has not completed yet.");
  }

  bool IsFaulted() const {
    std::lock_guard lock(mutex_);
    return outcome_.index() == 2;
  }

  // False when the task had completed already (the outcome is kept, `outcome` is dropped).
  bool Complete(Outcome outcome) noexcept {
    std::vector<Continuation> ready;
    {
      std::lock_guard lock(mutex_);
      if (outcome_.index() != 0 || abandoned_) return false;
      outcome_ = std::move(outcome);
      ready = std::move(continuations_);
      continuations_.clear();
    }
    for (Continuation& continuation : ready) Dispatch(std::move(continuation));
    return true;
  }

  // The task will never complete: waiting continuations are dropped without running.
  void Abandon() noexcept {
    std::vector<Continuation> dropped;
    {
      std::lock_guard lock(mutex_);
      if (outcome_.index() != 0) return;
      abandoned_ = true;
      dropped = std::move(continuations_);
      continuations_.clear();
    }
  }

  enum class AddResult { Added, Completed, Abandoned };

  // Keeps `run` for the completion; nothing is kept when the task has completed already or
  // was abandoned.
  AddResult TryAdd(std::function<void()> run) {
    std::lock_guard lock(mutex_);
    if (outcome_.index() != 0) return AddResult::Completed;
    if (abandoned_) return AddResult::Abandoned;
    continuations_.push_back({std::move(run), ThreadUtility::IsMainThread()});
    return AddResult::Added;
  }

  // Runs `run` once the task has completed (at once when it has; never when it is abandoned).
  void Add(std::function<void()> run) {
    const bool onMainThread = ThreadUtility::IsMainThread();
    if (TryAdd(run) == AddResult::Completed) Dispatch({std::move(run), onMainThread});
  }

 private:
  struct Continuation {
    std::function<void()> run;
    bool onMainThread;
  };

  static void Dispatch(Continuation continuation) {
    if (continuation.onMainThread && !ThreadUtility::IsMainThread()) {
      ThreadUtility::ExecuteOnMainThread(std::move(continuation.run));
    } else {
      engine::CallGuarded(continuation.run);
    }
  }

  mutable std::mutex mutex_;
  Outcome outcome_;
  bool abandoned_ = false;
  std::vector<Continuation> continuations_;
};

template <class T>
class TaskPromise {
 public:
  // The coroutine side of a Task: the frame's outcome, handed to the shared state at its end.
  TaskPromise() : state_(std::make_shared<TaskState<T>>()) {}
  // A frame destroyed before it finished (its own wait was abandoned) abandons its task too.
  ~TaskPromise() {
    if (state_) state_->Abandon();
  }

  Task<T> get_return_object();
  // Eager: the body runs up to its first suspension inside the call.
  std::suspend_never initial_suspend() noexcept { return {}; }

  // The frame is gone before the task completes, so whoever continues never races its end.
  struct FinalAwaiter {
    bool await_ready() noexcept { return false; }
    void await_suspend(std::coroutine_handle<TaskPromise> handle) noexcept {
      std::shared_ptr<TaskState<T>> state = std::move(handle.promise().state_);
      typename TaskState<T>::Outcome outcome = std::move(handle.promise().outcome_);
      handle.destroy();
      state->Complete(std::move(outcome));
    }
    void await_resume() noexcept {}
  };
  FinalAwaiter final_suspend() noexcept { return {}; }

  // The body's co_return value, or the exception that escaped it (the task's error).
  template <class V>
  void return_value(V&& value) {
    outcome_.template emplace<1>(std::forward<V>(value));
  }
  void unhandled_exception() noexcept { outcome_.template emplace<2>(std::current_exception()); }

 private:
  std::shared_ptr<TaskState<T>> state_;
  typename TaskState<T>::Outcome outcome_;
};

}  // namespace detail

// The result of an operation that completes later: a value or an error. A coroutine that
// returns a Task starts at once and runs up to its first co_await; co_await on a Task gives
// its value or rethrows its error. Whoever waits on the main thread (co_await or Then) goes on
// on the main thread, through the main-thread queue when the task completes elsewhere.
//
// A pending task is kept alive by whatever will complete it (a TaskCompletionSource, or the
// coroutine that produces it); when that goes without completing it, the waiting coroutines
// are destroyed without being resumed. Handles are cheap to copy and safe to share.
template <class T>
class Task {
  static_assert(!std::is_void_v<T> && !std::is_reference_v<T>, "a Task carries a value");

 public:
  using promise_type = detail::TaskPromise<T>;

  Task() = default;  // no operation: IsValid() is false

  // A task completed already with `value`, or faulted with `error`.
  static Task FromResult(T value) {
    auto state = std::make_shared<detail::TaskState<T>>();
    state->Complete(typename detail::TaskState<T>::Outcome(std::in_place_index<1>, std::move(value)));
    return Task(std::move(state));
  }
  static Task FromException(std::exception_ptr error) {
    auto state = std::make_shared<detail::TaskState<T>>();
    state->Complete(typename detail::TaskState<T>::Outcome(std::in_place_index<2>, std::move(error)));
    return Task(std::move(state));
  }

  // False for a default-made task; IsCompleted and IsFaulted are then false too, and Result,
  // Then and co_await throw InvalidOperationException.
  bool IsValid() const { return static_cast<bool>(state_); }
  bool IsCompleted() const { return state_ && state_->IsCompleted(); }
  bool IsFaulted() const { return state_ && state_->IsFaulted(); }
  // The value, or the error rethrown; InvalidOperationException while pending.
  T Result() const { return State().Get(); }

  // Runs `continuation` with this task once it has completed (see the class comment for the
  // thread). An exception escaping it is logged.
  void Then(std::function<void(const Task&)> continuation) const {
    State().Add([task = *this, continuation = std::move(continuation)] { continuation(task); });
  }

  // What co_await uses: a completed task goes on at once; otherwise the coroutine resumes at the
  // completion (on the main thread when it waited there), or is destroyed if the task is abandoned.
  struct Awaiter {
    std::shared_ptr<detail::TaskState<T>> state;

    bool await_ready() const { return state->IsCompleted(); }
    bool await_suspend(std::coroutine_handle<> handle) {
      auto suspended = std::make_shared<detail::SuspendedCoroutine>(handle);
      switch (state->TryAdd([suspended] { suspended->Resume(); })) {
        case detail::TaskState<T>::AddResult::Added: return true;
        case detail::TaskState<T>::AddResult::Completed:
          // Completed meanwhile: go on at once.
          suspended->Release();
          return false;
        case detail::TaskState<T>::AddResult::Abandoned: break;
      }
      // Nothing will ever complete the task: `suspended` destroys the frame as this returns
      // (nothing of the awaiter is touched after that).
      return true;
    }
    T await_resume() const { return state->Get(); }
  };
  Awaiter operator co_await() const { return Awaiter{StatePointer()}; }

 private:
  template <class>
  friend class detail::TaskPromise;
  template <class>
  friend class TaskCompletionSource;

  explicit Task(std::shared_ptr<detail::TaskState<T>> state) : state_(std::move(state)) {}

  detail::TaskState<T>& State() const { return *StatePointer(); }
  const std::shared_ptr<detail::TaskState<T>>& StatePointer() const {
    if (!state_) throw InvalidOperationException("The task has no operation.");
    return state_;
  }

  std::shared_ptr<detail::TaskState<T>> state_;
};

template <class T>
Task<T> detail::TaskPromise<T>::get_return_object() {
  return Task<T>(state_);
}

}  // namespace Tessarin::Utility
