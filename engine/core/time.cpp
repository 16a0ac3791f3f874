/*
 * Answers clock queries from one static state that Engine, as a friend, can write. During a fixed
 * step deltaTime and time switch to the fixed step and fixed clock, while the unscaled values stay
 * the same.
 */
#include "engine/core/time.h"

namespace engine {

Time::State& Time::state() {
  static State s;
  return s;
}

float Time::deltaTime() { return state().inFixedStep ? kFixedDeltaTime : state().deltaTime; }
// Float precision shrinks as the clock grows; timeAsDouble makes the same choice without
// narrowing.
float Time::time() { return static_cast<float>(state().inFixedStep ? state().fixedTime : state().time); }
float Time::unscaledDeltaTime() { return state().unscaledDeltaTime; }
float Time::unscaledTime() { return static_cast<float>(state().unscaledTime); }
double Time::timeAsDouble() { return state().inFixedStep ? state().fixedTime : state().time; }
double Time::unscaledTimeAsDouble() { return state().unscaledTime; }
float Time::fixedTime() { return static_cast<float>(state().fixedTime); }
int Time::frameCount() { return state().frameCount; }
float Time::timeScale() { return state().timeScale; }
// A negative scale is stored as 0, which is a pause.
void Time::SetTimeScale(float scale) { state().timeScale = scale < 0 ? 0 : scale; }

// Real time advances with the frames' unscaled time, so a run is reproducible from its frame deltas.
float Time::realtimeSinceStartup() { return static_cast<float>(state().unscaledTime); }

}  // namespace engine
