#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "engine/core/exception_boundary.h"

namespace engine {

// Ends one subscription when reset or destroyed. Default-constructed handles hold nothing.
class Subscription {
 public:
  Subscription() = default;
  // Holds the call that ends the subscription; moving hands it over, leaving the source empty.
  Subscription(std::function<void()> unsubscribe) : unsubscribe_(std::move(unsubscribe)) {}
  Subscription(Subscription&& other) noexcept : unsubscribe_(std::exchange(other.unsubscribe_, nullptr)) {}
  Subscription& operator=(Subscription&& other) noexcept {
    if (this != &other) {
      Reset();
      unsubscribe_ = std::exchange(other.unsubscribe_, nullptr);
    }
    return *this;
  }
  ~Subscription() { Reset(); }

  // Unsubscribes now; does nothing when empty or when the event is already gone.
  void Reset() {
    if (auto f = std::exchange(unsubscribe_, nullptr)) f();
  }
  // Keeps the handler subscribed for the event's whole life.
  void Detach() { unsubscribe_ = nullptr; }
  // True while the handle still holds a subscription to end.
  explicit operator bool() const { return static_cast<bool>(unsubscribe_); }

 private:
  std::function<void()> unsubscribe_;
};

// A multicast event. Handlers run in subscription order; a handler added or removed while
// the event is being raised takes effect from the next raise. Safe to use from any thread.
template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  Event() : state_(std::make_shared<State>()) {}
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

  // Adds a handler that stays until the returned handle is reset or destroyed; the handle
  // may outlive the event.
  [[nodiscard]] Subscription Subscribe(Handler handler) {
    const std::uint64_t id = Add(std::move(handler));
    std::weak_ptr<State> weak = state_;
    return Subscription([weak, id] {
      if (auto state = weak.lock()) Remove(*state, id);
    });
  }

  // Subscribes for the event's whole life.
  void operator+=(Handler handler) { Add(std::move(handler)); }

  // Removes every handler; handles already given out then do nothing.
  void Clear() {
    std::lock_guard lock(state_->mutex);
    state_->handlers = std::make_shared<const List>();
  }

  // Whether any handler is subscribed, and how many (each subscription counts once).
  bool HasSubscribers() const {
    std::lock_guard lock(state_->mutex);
    return !state_->handlers->empty();
  }
  std::size_t SubscriberCount() const {
    std::lock_guard lock(state_->mutex);
    return state_->handlers->size();
  }

  // Each handler runs inside the exception boundary: one that throws is logged, the rest run.
  void Invoke(Args... args) const {
    std::shared_ptr<const List> snapshot;
    {
      std::lock_guard lock(state_->mutex);
      snapshot = state_->handlers;
    }
    for (const auto& entry : *snapshot) {
      CallGuarded([&] { entry.handler(args...); });
    }
  }
  // Same as Invoke.
  void operator()(Args... args) const { Invoke(std::forward<Args>(args)...); }

 private:
  struct Entry {
    std::uint64_t id;
    Handler handler;
  };
  using List = std::vector<Entry>;
  struct State {
    mutable std::mutex mutex;
    std::shared_ptr<const List> handlers = std::make_shared<const List>();
    std::uint64_t nextId = 1;
  };

  std::uint64_t Add(Handler handler) {
    std::lock_guard lock(state_->mutex);
    auto list = std::make_shared<List>(*state_->handlers);
    const std::uint64_t id = state_->nextId++;
    list->push_back({id, std::move(handler)});
    state_->handlers = std::move(list);
    return id;
  }

  static void Remove(State& state, std::uint64_t id) {
    std::lock_guard lock(state.mutex);
    auto list = std::make_shared<List>(*state.handlers);
    std::erase_if(*list, [id](const Entry& e) { return e.id == id; });
    state.handlers = std::move(list);
  }

  std::shared_ptr<State> state_;
};

}  // namespace engine
