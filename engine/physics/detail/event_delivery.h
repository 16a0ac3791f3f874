#pragma once

#include <vector>

#include "engine/physics/detail/contact_tracker.h"
#include "engine/physics/detail/world_state.h"

namespace engine::detail {

// Hands enter, stay and exit events to the enabled behaviours of both sides: the collider's
// object and, when the collider sits on a child, the body's object. Objects that are inactive or
// being destroyed hear nothing. Handlers may change the scene; an enter or stay event that a
// handler made stale (the pair left or changed kind) stops there.
// Whether a behaviour of the side's objects may still answer one of `handlers` (Component's
// bits). A pair that neither side can hear is not followed at all: it has no events, and a
// behaviour added later hears its contacts from then on as new ones.
bool MayHear(const ColliderState& side, unsigned handlers);

// Only behaviours that override a handler hear it (see Component).
void DeliverEvents(const WorldState& world, const std::vector<PairEvent>& events);

}  // namespace engine::detail
