#pragma once

#include <memory>

#include "engine/physics/detail/world_state.h"

namespace engine::detail {

// The Bullet shape of a collider's geometry; its user pointer is the collider's state.
std::unique_ptr<btCollisionShape> CreateShape(const ColliderGeometry& geometry, ColliderState& owner);

// Takes a body (and the triggers that follow it) out of the Bullet world until RebuildBody.
void DetachBody(WorldState& world, BodyState& body);
// Builds a body from the colliders listed in its solids and triggers and puts it in the world.
void RebuildBody(WorldState& world, BodyState& body);
// Mass and inertia as the rigidbody's settings and the built shape say.
void ApplyMassProperties(BodyState& body);

void AddStaticObject(WorldState& world, ColliderState& collider);
void MoveStaticObject(WorldState& world, ColliderState& collider);
void RemoveOwnObject(WorldState& world, ColliderState& collider);
// Places the triggers of a body at its transform's pose.
void PlaceFollowers(WorldState& world, BodyState& body);

}  // namespace engine::detail
