#pragma once

#include <vector>

#include "engine/physics/detail/world_state.h"

namespace engine::detail {

// False (and nothing registered) when the object already has a registered body.
bool RegisterBody(WorldState& world, BodyState& body);
// The body leaves at rest; its colliders become static or join another body on the next settle.
void UnregisterBody(WorldState& world, BodyState& body);
void RegisterCollider(WorldState& world, ColliderState& collider);
// Returns the exits of the pairs the collider was part of, still to be delivered.
std::vector<PairEvent> UnregisterCollider(WorldState& world, ColliderState& collider);

// The registered body a collider belongs to: the nearest on its object or a parent.
BodyState* FindAttachedBody(const WorldState& world, const Collider& collider);

}  // namespace engine::detail
