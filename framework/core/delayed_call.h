#pragma once

#include <cstdint>

namespace Tessarin::Engine {

// Identifies one delayed call of the frame host, for cancelling it. An empty token names
// nothing.
class DelayedCall {
 public:
  DelayedCall() = default;
  // Made by the frame host; 0 is the empty token, which reads as false.
  explicit DelayedCall(std::uint64_t id) : id_(id) {}

  std::uint64_t id() const { return id_; }
  explicit operator bool() const { return id_ != 0; }
  friend bool operator==(const DelayedCall&, const DelayedCall&) = default;

 private:
  std::uint64_t id_ = 0;
};

}  // namespace Tessarin::Engine
