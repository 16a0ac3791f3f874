#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/engine.h"

namespace Tessarin::Utility {

// Calls back on the main thread once a span of unscaled frame time has passed, for waits that
// must end even while no frame host runs (the core start, a platform request). Time is the
// engine's: a paused game still counts, and tests move it with their frames.
class RealtimeTimer final : public ::engine::EngineSystem {
 public:
  // Cancels one pending call; safe from any thread, and after the call ran.
  class Handle {
   public:
    Handle() = default;
    // The call will not run (nothing happens when it ran already or the handle is empty).
    void Cancel() const {
      if (cancelled_) cancelled_->store(true);
    }
    // False for a handle of a call that was never started.
    explicit operator bool() const { return static_cast<bool>(cancelled_); }

   private:
    friend class RealtimeTimer;
    explicit Handle(std::shared_ptr<std::atomic<bool>> cancelled) : cancelled_(std::move(cancelled)) {}
    std::shared_ptr<std::atomic<bool>> cancelled_;
  };

  // Runs `callback` (inside the exception boundary) in the first frame whose unscaled time is
  // `seconds` past the current frame's. Called off the main thread, the start itself is handed
  // to the main thread. Without an engine nothing is started (an empty handle).
  static Handle Start(double seconds, std::function<void()> callback);

  void OnAfterUpdate() override;
  // How many calls wait, cancelled ones included until the next frame's end drops them.
  std::size_t pendingCount() const { return entries_.size(); }

 private:
  struct Entry {
    double dueTime;
    std::shared_ptr<std::atomic<bool>> cancelled;
    std::function<void()> callback;
  };

  void Add(double seconds, std::shared_ptr<std::atomic<bool>> cancelled, std::function<void()> callback);

  std::vector<Entry> entries_;  // in start order
};

}  // namespace Tessarin::Utility
