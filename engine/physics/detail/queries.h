#pragma once

#include <vector>

#include "engine/physics/physics.h"
#include "engine/physics/detail/world_state.h"

namespace engine::detail {

struct QueryFilter {
  int layerMask = Physics::kAllLayers;
  TriggerQuery triggers = TriggerQuery::Hit;

  bool Accepts(const ColliderState& collider) const;
};

// Hits along the ray, nearest first (ties in key order); only the nearest when asked.
std::vector<RayHit> CastRay(const WorldState& world, const Ray& ray, float maxDistance, const QueryFilter& filter,
                                bool nearestOnly);
std::vector<Collider*> OverlapSphere(const WorldState& world, const glm::vec3& center, float radius,
                                     const QueryFilter& filter);

}  // namespace engine::detail
