#pragma once

#include <vector>

#include "engine/physics/detail/world_state.h"

namespace engine::detail {

// Sleep, body by body. A dynamic body that has stayed below the sleep speeds for the sleep time
// comes to rest on its own, whatever the bodies it touches do: it keeps no mass while it rests,
// so Bullet holds it as a fixed object that the bodies around it lean on, and it neither joins
// their simulation island nor moves. (Bullet's own sleep puts a whole island to sleep at once
// and wakes it as a whole; on a strewn table every piece touches another, so one touch woke
// them all and some piece always jittered above the thresholds, keeping the table awake.)
//
// A resting body wakes when it is pushed, moved or changed by code, when a body touching it
// moves (faster than the sleep speeds, or a kinematic body at all, or a static collider placed
// anew), and when a body it lies on or under is moved by code (`WorldState::WakeTouching`).

// Wakes the body (a resting one gets its mass back); it then counts as moving until it has
// been still for the sleep time again.
void Wake(BodyState& body);
// Brings a dynamic body to rest at once: no speed, no pending force, held where it is.
void PutToRest(BodyState& body);
// Wakes the resting bodies among `seeds` and, with each, the resting bodies connected to it
// through contacts that lie within settings::kWakeRadius of it, as a disturbance spreads
// through a pile.
void WakeAround(WorldState& world, const std::vector<BodyState*>& seeds);
// Wakes, around them, the resting bodies that fast bodies' sweeps are about to strike in this
// step, before the step solves the blows.
void WakeStruck(WorldState& world, const std::vector<const btCollisionObject*>& struck);
// After a step: wakes the resting bodies that moving bodies touch, then brings to rest every
// dynamic body that has been still for the sleep time.
void UpdateResting(WorldState& world);

}  // namespace engine::detail
