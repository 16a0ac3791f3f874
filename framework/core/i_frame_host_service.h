#pragma once

#include <functional>

#include "engine/core/coroutine.h"
#include "engine/core/event.h"
#include "framework/core/core_service_contract.h"
#include "framework/core/delayed_call.h"

namespace Tessarin::Engine {

// Gives plain classes what only scene components get from the engine: per-frame and
// after-frame callbacks, application pause, focus and quit notices, sequences on the
// engine's coroutines and calls delayed in scaled or real time. Its per-frame tick also
// drains the main-thread queue. Main thread only.
class IFrameHostService : public virtual ICoreService {
 public:
  // Each frame, after the behaviours' Update; the main-thread queue is drained right after.
  virtual engine::Event<>& FrameUpdate() = 0;
  // Each frame, with the behaviours' LateUpdate.
  virtual engine::Event<>& LateFrameUpdate() = 0;
  virtual engine::Event<bool>& ApplicationPause() = 0;
  virtual engine::Event<bool>& ApplicationFocus() = 0;
  virtual engine::Event<>& ApplicationQuit() = 0;
  // The host's scene object became inactive.
  virtual engine::Event<>& Disable() = 0;

  // Calls `callback` once `seconds` of real (unscaled) time have passed, counted frame by
  // frame from the next frame on; a time scale of 0 does not hold it back.
  virtual DelayedCall InvokeAfterRealtime(std::function<void()> callback, float seconds) = 0;
  // The same in scaled time: it does not advance while the time scale is 0.
  virtual DelayedCall InvokeAfter(std::function<void()> callback, float seconds) = 0;
  // Cancels a pending delayed call; one that already ran, or is unknown, logs a warning.
  virtual void CancelInvokeAfter(const DelayedCall& call) = 0;

  // Runs the sequence on the host's scene object; the handle stops it.
  virtual engine::CoroutineHandle StartSequence(engine::Coroutine sequence) = 0;
  // The same, calling `finishedCallback` once the sequence has ended by itself.
  virtual engine::CoroutineHandle StartSequence(engine::Coroutine sequence, std::function<void()> finishedCallback) = 0;
  virtual void StopSequence(const engine::CoroutineHandle& sequence) = 0;
};

// Former name of IFrameHostService.
class IFrameHostModule : public virtual IFrameHostService {};

}  // namespace Tessarin::Engine
