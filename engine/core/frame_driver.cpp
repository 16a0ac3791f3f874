/*
 * Moves the optional manual clock, then the engine, one frame at a time; the other methods turn
 * frame counts, durations and conditions into such frames.
 */
#include "engine/core/frame_driver.h"

#include <chrono>
#include <cmath>

namespace engine {

void FrameDriver::StepWith(float deltaTime) {
  if (clock_) {
    clock_->Advance(std::chrono::duration_cast<std::chrono::system_clock::duration>(
        std::chrono::duration<double>(deltaTime)));
  }
  engine_.Step(deltaTime);
}

void FrameDriver::Step(int frames) {
  for (int i = 0; i < frames; ++i) StepWith(deltaTime_);
}

void FrameDriver::RunFor(float seconds) {
  // The slack absorbs float rounding: a quotient of 6.00001 gives 6 frames, not 7.
  const int frames = static_cast<int>(std::ceil(seconds / deltaTime_ - 1e-4f));
  Step(frames);
}

bool FrameDriver::RunUntil(const std::function<bool()>& condition, float maxSeconds) {
  const int maxFrames = static_cast<int>(std::ceil(maxSeconds / deltaTime_));
  for (int i = 0; i < maxFrames; ++i) {
    if (condition()) return true;
    StepWith(deltaTime_);
  }
  // Sees what the last frame changed.
  return condition();
}

}  // namespace engine
