#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/core/object.h"
#include "framework/core/core_service.h"
#include "framework/core/frame_host_component.h"
#include "framework/core/i_frame_host_service.h"

namespace Tessarin::Engine {

// The frame host: a persistent scene object "FrameHost" with a FrameHostComponent, made when
// the service starts and destroyed when it stops (which also stops its sequences and
// delayed calls). Using it while it is not initialised goes to Exceptions.Throw.
class FrameHostService : public CoreService, public virtual IFrameHostService {
 public:
  static constexpr const char* ObjectName = "FrameHost";
  static constexpr const char* CancelUnknownWarning = "Could not find delegate. Impossible to cancel invokation.";

  // Makes the events; the scene object comes with the start.
  FrameHostService();
  ~FrameHostService() override;

  engine::Event<>& FrameUpdate() override { return events_->frameUpdate; }
  engine::Event<>& LateFrameUpdate() override { return events_->lateFrameUpdate; }
  engine::Event<bool>& ApplicationPause() override { return events_->applicationPause; }
  engine::Event<bool>& ApplicationFocus() override { return events_->applicationFocus; }
  engine::Event<>& ApplicationQuit() override { return events_->applicationQuit; }
  engine::Event<>& Disable() override { return events_->disable; }

  DelayedCall InvokeAfterRealtime(std::function<void()> callback, float seconds) override;
  DelayedCall InvokeAfter(std::function<void()> callback, float seconds) override;
  void CancelInvokeAfter(const DelayedCall& call) override;

  engine::CoroutineHandle StartSequence(engine::Coroutine sequence) override;
  engine::CoroutineHandle StartSequence(engine::Coroutine sequence, std::function<void()> finishedCallback) override;
  void StopSequence(const engine::CoroutineHandle& sequence) override;

  // The component, while the service runs.
  FrameHostComponent* component() const { return component_.get(); }

 protected:
  void InitializeService() override;
  void DeinitializeService() override;

 private:
  // The pending delayed calls by token; shared with their coroutines, which remove
  // themselves when they fire.
  using PendingCalls = std::unordered_map<std::uint64_t, engine::CoroutineHandle>;

  FrameHostComponent* RequireComponent();
  DelayedCall Delay(std::function<void()> callback, float seconds, bool realtime);

  std::shared_ptr<FrameHostEvents> events_;
  engine::Ref<FrameHostComponent> component_;
  std::shared_ptr<PendingCalls> pending_;
  std::uint64_t nextCallId_ = 0;
};

}  // namespace Tessarin::Engine
