/*
 * Runs delayed calls and sequences as coroutines on a persistent FrameHostComponent. The service
 * owns the events and the table of pending calls, so both outlast a component, and a restart hands
 * the same events to the new one. Starting work needs a live component; stopping or cancelling
 * tolerates its absence.
 */
#include "framework/core/frame_host_service.h"

#include "engine/core/game_object.h"
#include "engine/core/lifetime.h"
#include "engine/core/time.h"
#include "framework/logging/log.h"
#include "framework/utility/errors.h"
#include "framework/utility/exceptions.h"

namespace Tessarin::Engine {

namespace {

// Adds each frame's delta, from the next frame on, until `seconds` are reached.
engine::Coroutine WaitThenCall(double seconds, bool realtime, std::function<void()> fire) {
  double elapsed = 0;
  // The wait comes before the test, so even 0 seconds fires on the next frame. With 0.05 seconds
  // and frames of 0.02, elapsed goes 0.02, 0.04, 0.06 and the call fires on the third frame.
  do {
    co_await engine::NextFrame();
    elapsed += realtime ? engine::Time::unscaledDeltaTime() : engine::Time::deltaTime();
  } while (elapsed < seconds);
  fire();
}

engine::Coroutine RunThenNotify(engine::Coroutine sequence, std::function<void()> finished) {
  co_await std::move(sequence);
  // Reached only when the sequence runs to its end; stopping the handle ends this outer coroutine,
  // and the callback is skipped.
  if (finished) finished();
}

}  // namespace

FrameHostService::FrameHostService()
    : events_(std::make_shared<FrameHostEvents>()), pending_(std::make_shared<PendingCalls>()) {}

FrameHostService::~FrameHostService() = default;

void FrameHostService::InitializeService() {
  engine::GameObject* object = engine::GameObject::Create(ObjectName);
  component_ = object->AddComponent<FrameHostComponent>(events_);
  engine::DontDestroyOnLoad(object);
}

void FrameHostService::DeinitializeService() {
  if (FrameHostComponent* component = component_.get()) {
    component->StopAllCoroutines();
    engine::Destroy(component->gameObject());
  }
  // Pending callbacks are dropped without being called, and cancelling one of their tokens
  // afterwards logs the unknown-call warning.
  pending_->clear();
  component_ = nullptr;
}

FrameHostComponent* FrameHostService::RequireComponent() {
  FrameHostComponent* component = component_.get();
  // Throw may only log, depending on DiagnosticsConfig, so execution can go on with null and
  // callers have to test the result.
  if (!component) Utility::Exceptions::Throw(InvalidOperationException("The frame host service is not initialized."));
  return component;
}

DelayedCall FrameHostService::InvokeAfterRealtime(std::function<void()> callback, float seconds) {
  return Delay(std::move(callback), seconds, true);
}

DelayedCall FrameHostService::InvokeAfter(std::function<void()> callback, float seconds) {
  return Delay(std::move(callback), seconds, false);
}

DelayedCall FrameHostService::Delay(std::function<void()> callback, float seconds, bool realtime) {
  FrameHostComponent* component = RequireComponent();
  if (!component || !callback) return {};
  // Counting starts at 1, as id 0 means an empty token. A stop does not reset the counter, so an
  // old token cannot match a call made after a restart.
  const DelayedCall call(++nextCallId_);
  std::weak_ptr<PendingCalls> pending = pending_;
  auto fire = [pending, id = call.id(), callback = std::move(callback)] {
    // Removed before the callback runs, so a callback that cancels its own token gets the warning
    // instead of stopping the coroutine it runs in.
    if (auto calls = pending.lock()) calls->erase(id);
    callback();
  };
  // The coroutine runs to its first wait here, so it cannot fire before it is entered below.
  engine::CoroutineHandle handle = component->StartCoroutine(WaitThenCall(seconds, realtime, std::move(fire)));
  if (!handle.IsRunning()) return {};
  pending_->emplace(call.id(), std::move(handle));
  return call;
}

void FrameHostService::CancelInvokeAfter(const DelayedCall& call) {
  const auto found = pending_->find(call.id());
  if (!call || found == pending_->end()) {
    Log::Warning(CancelUnknownWarning);
    return;
  }
  // Copied first, because erasing the entry invalidates the iterator.
  const engine::CoroutineHandle handle = found->second;
  pending_->erase(found);
  if (FrameHostComponent* component = component_.get()) component->StopCoroutine(handle);
}

engine::CoroutineHandle FrameHostService::StartSequence(engine::Coroutine sequence) {
  FrameHostComponent* component = RequireComponent();
  return component ? component->StartCoroutine(std::move(sequence)) : engine::CoroutineHandle();
}

engine::CoroutineHandle FrameHostService::StartSequence(engine::Coroutine sequence,
                                                        std::function<void()> finishedCallback) {
  FrameHostComponent* component = RequireComponent();
  if (!component) return {};
  return component->StartCoroutine(RunThenNotify(std::move(sequence), std::move(finishedCallback)));
}

void FrameHostService::StopSequence(const engine::CoroutineHandle& sequence) {
  // Does not go through RequireComponent, so stopping a sequence after shutdown does nothing and
  // raises no error.
  if (FrameHostComponent* component = component_.get()) component->StopCoroutine(sequence);
}

}  // namespace Tessarin::Engine
