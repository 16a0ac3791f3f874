/*
 * Forwards the engine's callbacks to the shared FrameHostEvents and drains the main-thread queue
 * once per Update.
 */
#include "framework/core/frame_host_component.h"

#include "engine/core/engine.h"
#include "framework/utility/main_thread_queue_drain.h"
#include "framework/utility/thread_utility.h"

namespace Tessarin::Engine {

FrameHostComponent::FrameHostComponent() : events_(std::make_shared<FrameHostEvents>()) {}

// A null argument is replaced, because the callbacks below dereference events_ without a check.
FrameHostComponent::FrameHostComponent(std::shared_ptr<FrameHostEvents> events)
    : events_(events ? std::move(events) : std::make_shared<FrameHostEvents>()) {}

void FrameHostComponent::OnEnable() {
  // Keeps AddFrameHost and RemoveFrameHost paired: a repeated OnEnable adds no second host that a
  // single OnDisable would leave behind.
  if (drainHeld_) return;
  drainHeld_ = true;
  Utility::MainThreadQueueDrain::Current().AddFrameHost();
}

void FrameHostComponent::OnDisable() {
  if (drainHeld_) {
    drainHeld_ = false;
    // Looked up, not made: this also runs while the engine takes everything down.
    if (auto* drain = ::engine::Engine::Current().FindSystem<Utility::MainThreadQueueDrain>()) drain->RemoveFrameHost();
  }
  events_->disable.Invoke();
}

void FrameHostComponent::Update() {
  events_->frameUpdate.Invoke();
  // Comes after the frameUpdate handlers, so work they queue can run in the same frame.
  Utility::ThreadUtility::InvokeAwaitingCallbacks();
}

void FrameHostComponent::LateUpdate() { events_->lateFrameUpdate.Invoke(); }

void FrameHostComponent::OnApplicationPause(bool paused) { events_->applicationPause.Invoke(paused); }

void FrameHostComponent::OnApplicationFocus(bool focused) { events_->applicationFocus.Invoke(focused); }

void FrameHostComponent::OnApplicationQuit() { events_->applicationQuit.Invoke(); }

}  // namespace Tessarin::Engine
