#pragma once

#include "engine/physics/detail/world_state.h"

namespace engine::detail {

// Brings the Bullet world in line with the scene: which body each collider belongs to, shapes,
// scales, layers, kinds and static poses; rebuilds what changed.
void Settle(WorldState& world);
// Bodies whose transform was moved by code take the new pose: a kinematic body moves there over
// the coming step, a dynamic one is placed there. On a physics step pending MovePosition and
// MoveRotation calls apply first and velocities are noted for collision reports.
void SyncPoses(WorldState& world, bool physicsStep);
// After a step: dynamic bodies write their pose to their transforms, within their constraints.
void WriteBack(WorldState& world);
void ClearMovedFlags(WorldState& world);

}  // namespace engine::detail
