#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

#include "engine/core/object.h"

namespace engine {

class Behaviour;
class CoroutineScheduler;
struct CoroutineRecord;

// What a suspended coroutine waits for.
struct CoroutineWait {
  enum class Kind { None, NextFrame, EndOfFrame, ScaledSeconds, RealSeconds, Until, Child };
  Kind kind = Kind::None;
  double until = 0;
  int frame = 0;
  bool duringEndOfFrame = false;
  std::function<bool()> condition;
  std::weak_ptr<CoroutineRecord> child;
};

// The return type of a coroutine body. Nothing runs until it is started with
// StartCoroutine (or awaited from another coroutine), which runs it up to its first
// suspension at once.
class Coroutine {
 public:
  // The coroutine protocol's hooks: the body starts suspended, and an exception escaping it
  // is kept here and logged by the scheduler when the body ends.
  struct promise_type {
    CoroutineWait wait;
    std::exception_ptr error;
    CoroutineRecord* record = nullptr;

    Coroutine get_return_object() { return Coroutine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  // Move-only; a body that was never started is destroyed with its last owner.
  Coroutine(Coroutine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Coroutine& operator=(Coroutine&& other) noexcept {
    if (this != &other) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  ~Coroutine() {
    if (handle_) handle_.destroy();
  }

  // Hands the body over to the caller (the scheduler), leaving this one empty.
  Handle Release() { return std::exchange(handle_, {}); }

  // Awaiting a coroutine from another runs it as a child and resumes the parent when it ends.
  bool await_ready() const noexcept { return false; }
  bool await_suspend(Handle parent);
  void await_resume() const noexcept {}

 private:
  explicit Coroutine(Handle handle) : handle_(handle) {}
  Handle handle_;
};

// Identifies a started coroutine; stays valid (and reads as not running) after it ends.
class CoroutineHandle {
 public:
  // An empty handle reads as not running; the scheduler makes the others.
  CoroutineHandle() = default;
  explicit CoroutineHandle(std::weak_ptr<CoroutineRecord> record) : record_(std::move(record)) {}
  // False once the coroutine ended, threw, or was stopped (also with its owner).
  bool IsRunning() const;
  explicit operator bool() const { return IsRunning(); }

  // Awaiting a handle waits until that coroutine ends.
  bool await_ready() const noexcept { return !IsRunning(); }
  void await_suspend(Coroutine::Handle waiter) const;
  void await_resume() const noexcept {}

 private:
  friend class CoroutineScheduler;
  std::weak_ptr<CoroutineRecord> record_;
};

namespace detail {
// What the wait calls below return; co_await it, do not keep it.
struct WaitAwaitable {
  CoroutineWait wait;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Coroutine::Handle h);
  void await_resume() const noexcept {}
};
}  // namespace detail

// Awaitables. The frame and time waits suspend for at least one frame; WaitUntil and
// WaitWhile test their condition at each coroutine step, the first one possibly later in the
// same frame, and a condition that throws is logged and stops the coroutine.
detail::WaitAwaitable NextFrame();
detail::WaitAwaitable WaitForEndOfFrame();
detail::WaitAwaitable WaitForSeconds(float seconds);
detail::WaitAwaitable WaitForSecondsRealtime(float seconds);
detail::WaitAwaitable WaitUntil(std::function<bool()> condition);
detail::WaitAwaitable WaitWhile(std::function<bool()> condition);

}  // namespace engine
