#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/engine.h"

namespace platform::vendors {

// How a vendor SDK's answer reaches the main thread: the SDK posts its completion here and
// the engine runs it at the start of a later frame, inside the exception boundary. A posted
// callback never runs in the frame it was posted in, and not before `delaySeconds` of
// unscaled time have passed. Callbacks that fall due in one frame run in the order posted.
// Used on the main thread: the simulated SDKs post from the calls they answer.
class VendorCallbackQueue final : public engine::EngineSystem {
 public:
  // Before input and the other systems, so an answer is seen by the whole frame.
  int order() const override { return -1000; }
  void OnFrameStart() override;

  // Queues `callback` for a later frame, at least `delaySeconds` of unscaled time from now (a
  // negative delay counts as none); a callback that throws is logged and the others still run.
  void Post(std::function<void()> callback, double delaySeconds = 0);
  // How many posted callbacks have not run yet.
  std::size_t pendingCount() const;

  // The queue of the current engine.
  // The queue of the current engine.
  static VendorCallbackQueue& Current();

 private:
  struct Pending {
    std::function<void()> callback;
    int postedFrame;
    double dueTime;
  };

  std::vector<Pending> pending_;
};

}  // namespace platform::vendors
