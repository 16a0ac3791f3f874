/*
 * Sets up one Bullet world with the engine's rules and controls how collision objects enter, move
 * in and leave it. An object that AddObject refuses has no broadphase handle, and RemoveObject and
 * UpdateBounds pass over such an object, so callers need not remember the refusal. WakeTouching
 * reads the contact manifolds of the dispatcher, so it has to run while the contacts of the moving
 * or leaving objects are still there.
 */
#include "engine/physics/detail/world_state.h"

#include <algorithm>
#include <string>

#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/physics/detail/resting.h"
#include "engine/physics/detail/settings.h"
#include "engine/physics/rigidbody.h"

namespace engine::detail {

// The initialisers hand each other raw pointers, so they rely on the order in which the header
// declares the members. Destruction runs the other way round: the world goes first, before the
// solver, broadphase and dispatcher it points to.
WorldState::WorldState()
    : configuration(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher(std::make_unique<RuleDispatcher>(configuration.get(), layers)),
      broadphase(std::make_unique<btAxisSweep3>(btVector3(-1, -1, -1) * settings::kWorldHalfExtent,
                                                btVector3(1, 1, 1) * settings::kWorldHalfExtent, settings::kMaxObjects)),
      pairFilter(std::make_unique<PairFilter>()),
      solver(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world(std::make_unique<SweepingWorld>(dispatcher.get(), broadphase.get(), solver.get(), configuration.get())) {
  InstallChildShapeRules();
  // Bullet keeps the sleep timer in one global; every world of the engine uses the same.
  gDeactivationTime = settings::kSleepSeconds;
  // AddObject passes all bits as group and mask, so Bullet's own masks turn nothing away and this
  // filter alone decides which pairs the cache takes.
  broadphase->getOverlappingPairCache()->setOverlapFilterCallback(pairFilter.get());
  world->setGravity(ToBullet(gravity));
  world->onStrikes = [this](const std::vector<const btCollisionObject*>& struck) { WakeStruck(*this, struck); };
  // Physics moves what it moves; objects it does not move get their bounds updated when placed.
  world->setForceUpdateAllAabbs(false);
  // Friction along two directions per contact keeps piles of thin notes from creeping.
  world->getSolverInfo().m_solverMode |= SOLVER_USE_2_FRICTION_DIRECTIONS;
}

WorldState::~WorldState() {
  // The objects belong to body and collider states, so they are taken out here, not deleted. Going
  // from the back keeps the remaining indices valid as the array shrinks.
  for (int i = world->getNumCollisionObjects() - 1; i >= 0; --i) {
    world->removeCollisionObject(world->getCollisionObjectArray()[i]);
  }
}

OrderKey WorldState::NextKey(const GameObject& object) { return {object.creationOrder(), nextSerial_++}; }

void WorldState::AddObject(btCollisionObject& object) {
  constexpr int kAll = -1;
  // The broadphase keeps one handle for its own bounds.
  if (world->getNumCollisionObjects() >= settings::kMaxObjects - 1) {
    // With kMaxObjects at 16384 the 16383rd object still goes in and the next one ends here.
    Debug::LogError("A physics world holds at most " + std::to_string(settings::kMaxObjects - 1) +
                    " colliders; this one takes no part");
    return;
  }
  if (auto* body = btRigidBody::upcast(&object)) {
    world->addRigidBody(body, kAll, kAll);
  } else {
    world->addCollisionObject(&object, kAll, kAll);
  }
}

void WorldState::RemoveObject(btCollisionObject& object) {
  if (!object.getBroadphaseHandle()) return;  // refused when added
  if (auto* body = btRigidBody::upcast(&object)) {
    world->removeRigidBody(body);
  } else {
    world->removeCollisionObject(&object);
  }
}

void WorldState::UpdateBounds(btCollisionObject& object) {
  if (object.getBroadphaseHandle()) world->updateSingleAabb(&object);
}

void WorldState::WakeTouching(std::vector<const btCollisionObject*> objects) {
  if (objects.empty()) return;
  // Sorted so that each manifold needs at most two binary searches, however many objects move.
  std::sort(objects.begin(), objects.end());
  auto moving = [&objects](const btCollisionObject* object) {
    return std::binary_search(objects.begin(), objects.end(), object);
  };
  std::vector<BodyState*> touched;
  for (int i = 0; i < dispatcher->getNumManifolds(); ++i) {
    const btPersistentManifold* manifold = dispatcher->getManifoldByIndexInternal(i);
    const btCollisionObject* other = moving(manifold->getBody0())   ? manifold->getBody1()
                                     : moving(manifold->getBody1()) ? manifold->getBody0()
                                                                    : nullptr;
    const ObjectTag* tag = TagOf(other);
    // A tag with an owner but no collider is a body itself; static objects and triggers carry
    // their collider. Kinematic bodies are moved by code and need no waking.
    if (tag && tag->owner && !tag->collider && !tag->owner->kinematicInWorld) touched.push_back(tag->owner);
  }
  for (BodyState* body : touched) {
    // A body with several manifolds is listed several times, which merely restarts its sleep timer
    // again. Resting bodies are left to WakeAround.
    if (!body->resting) body->body->activate(true);
  }
  WakeAround(*this, touched);
}

glm::vec3 WorldState::GravityFor(const Rigidbody& rigidbody) const {
  return rigidbody.useGravity() ? gravity : glm::vec3(0.0f);
}

}  // namespace engine::detail
