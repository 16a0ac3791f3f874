#pragma once

#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "engine/physics/detail/collision_rules.h"
#include "engine/physics/detail/contact_tracker.h"
#include "engine/physics/detail/states.h"
#include "engine/physics/detail/sweeping_world.h"

namespace engine {
class GameObject;
}

namespace engine::detail {

// The Bullet world and what is registered with it.
struct WorldState {
  WorldState();
  ~WorldState();
  WorldState(const WorldState&) = delete;
  WorldState& operator=(const WorldState&) = delete;

  OrderKey NextKey(const GameObject& object);
  // Refused with an error when the world holds settings::kMaxObjects objects already.
  void AddObject(btCollisionObject& object);
  void RemoveObject(btCollisionObject& object);
  // Tells the broadphase where an object placed by code now lies.
  void UpdateBounds(btCollisionObject& object);
  // Wakes the bodies that have contacts with objects that are about to move or leave (and the
  // resting bodies around them, see resting.h).
  void WakeTouching(const btCollisionObject& object) { WakeTouching(std::vector<const btCollisionObject*>{&object}); }
  void WakeTouching(std::vector<const btCollisionObject*> objects);
  glm::vec3 GravityFor(const Rigidbody& rigidbody) const;

  LayerMatrix layers;
  glm::vec3 gravity{0.0f, -9.81f, 0.0f};
  bool layersChanged = false;

  std::unique_ptr<btDefaultCollisionConfiguration> configuration;
  std::unique_ptr<RuleDispatcher> dispatcher;
  // Sweep and prune: bounds of resting pieces sit still on their axes, and pairs come from the
  // bounds themselves (a tree fattens them and finds about twice the pairs on a strewn table).
  std::unique_ptr<btAxisSweep3> broadphase;
  std::unique_ptr<PairFilter> pairFilter;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
  std::unique_ptr<SweepingWorld> world;

  std::map<OrderKey, ColliderState*> colliders;
  std::map<OrderKey, BodyState*> bodies;
  std::unordered_map<const GameObject*, BodyState*> bodiesByObject;
  ContactTracker contacts;

 private:
  std::uint64_t nextSerial_ = 0;
};

}  // namespace engine::detail
