#pragma once

#include "engine/core/engine.h"

namespace Tessarin::Utility {

// Drains the main-thread queue after each frame's Update while no frame host is active, so
// that callbacks handed to the main thread never wait for a drain that does not come. An
// active frame host drains in its own per-frame tick; this system stands down meanwhile.
class MainThreadQueueDrain final : public ::engine::EngineSystem {
 public:
  // The drain of the current engine, made on first use.
  static MainThreadQueueDrain& Current();

  void OnAfterUpdate() override;

  // A frame host became active, or stopped being active.
  void AddFrameHost() { ++activeFrameHosts_; }
  void RemoveFrameHost() {
    if (activeFrameHosts_ > 0) --activeFrameHosts_;
  }
  // Whether a frame host drains the queue now (this system then does not).
  bool isStandingDown() const { return activeFrameHosts_ > 0; }

 private:
  int activeFrameHosts_ = 0;
};

}  // namespace Tessarin::Utility
