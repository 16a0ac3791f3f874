#pragma once

#include <algorithm>
#include <cmath>

#include "engine/core/time.h"

// The numbers the engine gives Bullet, in one place, so that a comparison with a plain Bullet
// world (bench/level_frame_bench.cpp) builds its bodies the same way.
namespace engine::detail::settings {

// Friction on every object; Bullet multiplies the two sides.
inline constexpr float kFriction = 0.6f;

// A box's margin lies inside it; thin boxes need a thinner one than Bullet's 0.04.
inline constexpr float kDefaultMargin = 0.04f;
inline float BoxMargin(float halfX, float halfY, float halfZ) {
  return std::min(kDefaultMargin, 0.2f * std::min({halfX, halfY, halfZ}));
}

// Bullet keeps (1 - damping)^seconds of the velocity; a drag keeps 1 / (1 + drag * step) a step.
inline float DampingFor(float drag) {
  constexpr float kStep = Time::kFixedDeltaTime;
  return 1.0f - std::pow(1.0f / (1.0f + drag * kStep), 1.0f / kStep);
}

// A body whose speeds stay below these for kSleepSeconds falls asleep, and with it every body
// it touches once they all do. Stacked thin pieces jitter at a few centimetres a second, so
// thresholds much lower than these keep a whole pile awake for ever.
inline constexpr float kSleepLinearSpeed = 0.8f;   // units per second
inline constexpr float kSleepAngularSpeed = 1.0f;  // radians per second
inline constexpr float kSleepSeconds = 0.5f;

// A resting body that is struck, pushed or moved wakes, and so do the resting bodies connected
// to it through contacts within this distance of it: a basket's pile or a patch of the table.
inline constexpr float kWakeRadius = 1.0f;

// A fast body is swept as a sphere of kSweptRadius times its thinnest half-extent once it moves
// more than that half-extent in a step, so a thin piece cannot pass through another or the table.
inline constexpr float kSweptRadius = 0.8f;

// The sweep-and-prune broadphase quantizes bounds inside this cube; what lies outside it still
// collides, only less cheaply. kMaxObjects is the most collision objects one world can hold.
inline constexpr float kWorldHalfExtent = 500.0f;
inline constexpr unsigned short kMaxObjects = 16384;

}  // namespace engine::detail::settings
