#pragma once

namespace engine {

// Frame time. `deltaTime` and `time` are scaled by `timeScale` (0 pauses them); the unscaled
// values are not. Inside FixedUpdate, `deltaTime` is the fixed step.
class Time {
 public:
  static float deltaTime();
  static float time();
  static float unscaledDeltaTime();
  static float unscaledTime();
  static float realtimeSinceStartup();
  static float fixedDeltaTime() { return kFixedDeltaTime; }
  static float fixedTime();
  static int frameCount();
  // Full-precision clocks for schedulers that compare against deadlines.
  static double timeAsDouble();
  static double unscaledTimeAsDouble();
  static float timeScale();
  static void SetTimeScale(float scale);
  // Longest span of scaled time one frame hands to physics.
  static constexpr float kMaximumDeltaTime = 1.0f / 3.0f;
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
