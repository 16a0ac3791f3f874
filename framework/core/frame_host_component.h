#pragma once

#include <memory>

#include "engine/core/behaviour.h"
#include "engine/core/event.h"

namespace Tessarin::Engine {

// The frame host's events. The service and its component share them, so subscriptions made
// through the service outlive a component that is made again.
struct FrameHostEvents {
  engine::Event<> frameUpdate;
  engine::Event<> lateFrameUpdate;
  engine::Event<bool> applicationPause;
  engine::Event<bool> applicationFocus;
  engine::Event<> applicationQuit;
  engine::Event<> disable;
};

// The scene component behind the frame host: it raises the events from the engine's calls
// and, after each frame's FrameUpdate, drains the main-thread queue. While it is active the
// engine's own fallback drain stands down.
class FrameHostComponent final : public engine::Behaviour {
 public:
  // With events of its own, or with the service's shared ones (null: its own).
  FrameHostComponent();
  explicit FrameHostComponent(std::shared_ptr<FrameHostEvents> events);

  // The events it raises; never null.
  FrameHostEvents& events() { return *events_; }

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void LateUpdate() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationFocus(bool focused) override;
  void OnApplicationQuit() override;

 private:
  std::shared_ptr<FrameHostEvents> events_;
  bool drainHeld_ = false;
};

}  // namespace Tessarin::Engine
