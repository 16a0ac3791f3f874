#pragma once

namespace engine {

// Frame time. `deltaTime` and `time` are scaled by `timeScale` (0 pauses them); the unscaled
// values are not. Inside FixedUpdate, `deltaTime` is the fixed step.
class Time {
 public:
  // Seconds of the current frame and since the engine started; inside FixedUpdate, time is
  // the fixed clock. All are 0 before the first Step and reset by a new Engine.
  static float deltaTime();
  static float time();
  static float unscaledDeltaTime();
  static float unscaledTime();
  // Follows the frames' unscaled time rather than the wall clock, so runs are reproducible.
  static float realtimeSinceStartup();
  // The fixed step (0.02 s) and the scaled time the fixed steps have reached.
  static float fixedDeltaTime() { return kFixedDeltaTime; }
  static float fixedTime();
  // Frames stepped since the engine started.
  static int frameCount();
  // Full-precision clocks for schedulers that compare against deadlines.
  static double timeAsDouble();
  static double unscaledTimeAsDouble();
  // The factor from unscaled to scaled time, 1 by default; a negative scale is taken as 0.
  static float timeScale();
  static void SetTimeScale(float scale);
  // Longest span of scaled time one frame hands to physics.
  static constexpr float kMaximumDeltaTime = 1.0f / 3.0f;
  // Seconds of one physics step.
  static constexpr float kFixedDeltaTime = 0.02f;

 private:
  friend class Engine;
  struct State {
    float deltaTime = 0;
    double time = 0;
    float unscaledDeltaTime = 0;
    double unscaledTime = 0;
    double fixedTime = 0;
    int frameCount = 0;
    float timeScale = 1;
    bool inFixedStep = false;
  };
  static State& state();
};

}  // namespace engine
