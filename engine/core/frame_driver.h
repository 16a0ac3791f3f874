#pragma once

#include <functional>
#include <memory>

#include "engine/core/clock.h"
#include "engine/core/engine.h"

namespace engine {

// Steps the engine's frames with a chosen delta: the one loop of tests, the headless runner
// and the desktop game.
class FrameDriver {
 public:
  // Drives `engine`, which must outlive the driver, with frames of `deltaTime` seconds.
  explicit FrameDriver(Engine& engine, float deltaTime = 1.0f / 60.0f) : engine_(engine), deltaTime_(deltaTime) {}

  // The unscaled seconds of each frame Step and the Run calls make; keep it above 0.
  float deltaTime() const { return deltaTime_; }
  void SetDeltaTime(float deltaTime) { deltaTime_ = deltaTime; }
  // A manual clock given here moves with the frames' unscaled time.
  void AdvanceClockWithFrames(std::shared_ptr<ManualClock> clock) { clock_ = std::move(clock); }

  // Steps `frames` frames of deltaTime() (none for 0 or less), or one frame of a given delta.
  void Step(int frames = 1);
  void StepWith(float deltaTime);
  // Steps until `seconds` of unscaled time have passed: whole frames, rounded up.
  void RunFor(float seconds);
  // Steps until the condition holds (checked before each frame) or `maxSeconds` pass; gives
  // whether it held at the end. A throwing condition propagates to the caller.
  bool RunUntil(const std::function<bool()>& condition, float maxSeconds = 60.0f);

 private:
  Engine& engine_;
  float deltaTime_;
  std::shared_ptr<ManualClock> clock_;
};

}  // namespace engine
