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
  explicit FrameDriver(Engine& engine, float deltaTime = 1.0f / 60.0f) : engine_(engine), deltaTime_(deltaTime) {}

  float deltaTime() const { return deltaTime_; }
  void SetDeltaTime(float deltaTime) { deltaTime_ = deltaTime; }
  // A manual clock given here moves with the frames' unscaled time.
  void AdvanceClockWithFrames(std::shared_ptr<ManualClock> clock) { clock_ = std::move(clock); }

  void Step(int frames = 1);
  void StepWith(float deltaTime);
  // Steps until `seconds` of unscaled time have passed.
  void RunFor(float seconds);
  // Steps until the condition holds (checked before each frame) or `maxSeconds` pass.
  bool RunUntil(const std::function<bool()>& condition, float maxSeconds = 60.0f);

 private:
  Engine& engine_;
  float deltaTime_;
  std::shared_ptr<ManualClock> clock_;
};

}  // namespace engine
