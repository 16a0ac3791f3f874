/*
 * A static front for the physics of the current engine: every call looks up
 * PhysicsWorld::Current() anew and forwards its arguments unchanged. It holds no state, so the
 * same call reaches another world once another engine is current.
 */
#include "engine/physics/physics.h"

#include "engine/physics/physics_world.h"

namespace engine {

glm::vec3 Physics::gravity() { return PhysicsWorld::Current().gravity(); }

void Physics::SetGravity(const glm::vec3& gravity) { PhysicsWorld::Current().SetGravity(gravity); }

void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
  PhysicsWorld::Current().IgnoreLayerCollision(layer1, layer2, ignore);
}

bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
  return PhysicsWorld::Current().GetIgnoreLayerCollision(layer1, layer2);
}

// Not a pure read: the world first brings its structure and poses up to date, and so do the other
// two queries.
std::optional<RayHit> Physics::Raycast(const Ray& ray, float maxDistance, int layerMask, TriggerQuery triggers) {
  return PhysicsWorld::Current().Raycast(ray, maxDistance, layerMask, triggers);
}

std::vector<RayHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask, TriggerQuery triggers) {
  return PhysicsWorld::Current().RaycastAll(ray, maxDistance, layerMask, triggers);
}

std::vector<Collider*> Physics::OverlapSphere(const glm::vec3& center, float radius, int layerMask,
                                              TriggerQuery triggers) {
  return PhysicsWorld::Current().OverlapSphere(center, radius, layerMask, triggers);
}

}  // namespace engine
