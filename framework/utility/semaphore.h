#pragma once

#include "engine/core/event.h"

namespace Tessarin::Utility {

// A counter that Raise increments and Release decrements; locked while above 0.
class Semaphore {
 public:
  // How many Raises are not released yet; locked while that is above 0.
  int Value() const { return value_; }
  bool IsLocked() const { return value_ != 0; }
  bool IsUnlocked() const { return value_ == 0; }

  // Raises Locked when the value goes from 0 to 1.
  void Raise();
  // Raises Unlocked when the value reaches 0. Releasing at 0 changes nothing and hands an
  // error to Exceptions::Throw.
  void Release();

  // Raised inside Raise at the 0-to-1 step and inside Release at the 1-to-0 step.
  engine::Event<>& Locked() { return locked_; }
  engine::Event<>& Unlocked() { return unlocked_; }

 private:
  int value_ = 0;
  engine::Event<> locked_;
  engine::Event<> unlocked_;
};

}  // namespace Tessarin::Utility
