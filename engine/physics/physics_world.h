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
  // Made by the engine (Current); the colliders and bodies still in it are let go with it.
  PhysicsWorld();
  ~PhysicsWorld() override;

  // The current engine's world, made on first use.
  static PhysicsWorld& Current();

  // The physics step: poses in, one Bullet step, poses out, then the contact events.
  void OnFixedStep() override;

  // The world's gravity, in units per second squared (down 9.81 at first); a gravity that is
  // not finite is logged as an error and changes nothing.
  glm::vec3 gravity() const;
  void SetGravity(const glm::vec3& gravity);
  // Layers that ignore each other neither collide nor trigger each other. All layers meet at
  // first; a layer outside 0..31 is logged as an error and changes nothing (reads false).
  void IgnoreLayerCollision(int layer1, int layer2, bool ignore);
  bool GetIgnoreLayerCollision(int layer1, int layer2) const;

  // The nearest collider along the ray within `maxDistance` whose layer is in `layerMask`, or
  // nothing. Queries see colliders where their transforms are now; a ray or sphere that is not
  // finite is logged as an error and finds nothing.
  std::optional<RayHit> Raycast(const Ray& ray, float maxDistance, int layerMask, TriggerQuery triggers);
  // Every collider along the ray within `maxDistance` whose layer is in `layerMask`, nearest first.
  std::vector<RayHit> RaycastAll(const Ray& ray, float maxDistance, int layerMask, TriggerQuery triggers);
  // The colliders whose layer is in `layerMask` that overlap the sphere, in the order their
  // objects were created.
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
