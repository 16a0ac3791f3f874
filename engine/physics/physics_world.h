#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/core/engine.h"
#include "engine/physics/physics.h"

namespace engine {

class Collider;
class Rigidbody;
namespace detail {
struct WorldState;
}

// The engine's physics: a Bullet world stepped once per fixed step (0.02 s of scaled time),
// after the behaviours' FixedUpdate. Before the step, poses that code gave to transforms reach
// the bodies; after it, dynamic bodies move their transforms and contact events are delivered.
class PhysicsWorld final : public EngineSystem {
 public:
  PhysicsWorld();
  ~PhysicsWorld() override;

  // The current engine's world, made on first use.
  static PhysicsWorld& Current();

  void OnFixedStep() override;

  glm::vec3 gravity() const;
  void SetGravity(const glm::vec3& gravity);
  void IgnoreLayerCollision(int layer1, int layer2, bool ignore);
  bool GetIgnoreLayerCollision(int layer1, int layer2) const;

  std::optional<RayHit> Raycast(const Ray& ray, float maxDistance, int layerMask, TriggerQuery triggers);
  std::vector<RayHit> RaycastAll(const Ray& ray, float maxDistance, int layerMask, TriggerQuery triggers);
  std::vector<Collider*> OverlapSphere(const glm::vec3& center, float radius, int layerMask, TriggerQuery triggers);

 private:
  friend class Collider;
  friend class Rigidbody;

  void Add(Rigidbody& rigidbody);
  void Remove(Rigidbody& rigidbody);
  void Add(Collider& collider);
  void Remove(Collider& collider);
  void ReportExits(Collider& collider);
  // Brings structure and poses up to date for a query or a body's mass properties.
  void Prepare();

  std::unique_ptr<detail::WorldState> state_;
};

}  // namespace engine
