#pragma once

#include <chrono>
#include <memory>

namespace engine {

// Wall-clock time, in whole seconds from the civil epoch (which reaches back to year 1).
using Seconds = std::chrono::sys_seconds;

// The source of wall-clock time. The system clock by default; tests install a manual one.
class Clock {
 public:
  virtual ~Clock() = default;
  // The current instant in UTC.
  virtual std::chrono::system_clock::time_point UtcNow() const = 0;
  // Offset of local time from UTC now (the system's time zone, or the one a test set).
  virtual std::chrono::seconds LocalOffset() const = 0;

  // The current local time, as a UTC time point shifted by the offset.
  std::chrono::system_clock::time_point LocalNow() const { return UtcNow() + LocalOffset(); }

  // The installed clock; safe from any thread, and a caller's copy stays valid after Install.
  static std::shared_ptr<Clock> Current();
  // Installs a clock; null restores the system clock.
  static void Install(std::shared_ptr<Clock> clock);
};

class SystemClock final : public Clock {
 public:
  std::chrono::system_clock::time_point UtcNow() const override;
  std::chrono::seconds LocalOffset() const override;
};

// A clock that moves only when told; the frame driver can advance it with the frames.
class ManualClock final : public Clock {
 public:
  // Starts at `now` (the epoch by default) in a zone `offset` from UTC; not thread-safe.
  explicit ManualClock(std::chrono::system_clock::time_point now = {}, std::chrono::seconds offset = {})
      : now_(now), offset_(offset) {}
  std::chrono::system_clock::time_point UtcNow() const override { return now_; }
  std::chrono::seconds LocalOffset() const override { return offset_; }
  // Moves the clock to an instant, by a span (negative goes back), or to another zone.
  void Set(std::chrono::system_clock::time_point now) { now_ = now; }
  void Advance(std::chrono::system_clock::duration d) { now_ += d; }
  void SetLocalOffset(std::chrono::seconds offset) { offset_ = offset; }

 private:
  std::chrono::system_clock::time_point now_;
  std::chrono::seconds offset_;
};

}  // namespace engine
