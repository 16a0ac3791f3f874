#pragma once

#include <vector>

#include "engine/physics/detail/contact_tracker.h"
#include "engine/physics/detail/world_state.h"

namespace engine::detail {

// Solid colliders closer than this count as touching.
inline constexpr float kContactOffset = 0.01f;

// The pairs of colliders that touch (solid) or overlap (trigger) after a step, sorted by key.
std::vector<Touch> GatherTouches(const WorldState& world);

}  // namespace engine::detail
