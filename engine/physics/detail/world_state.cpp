#include "engine/physics/detail/world_state.h"

#include "engine/core/game_object.h"
#include "engine/physics/rigidbody.h"

namespace engine::detail {

WorldState::WorldState()
    : configuration(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher(std::make_unique<RuleDispatcher>(configuration.get(), layers)),
      broadphase(std::make_unique<btDbvtBroadphase>()),
      pairFilter(std::make_unique<PairFilter>()),
      solver(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world(std::make_unique<SweepingWorld>(dispatcher.get(), broadphase.get(), solver.get(), configuration.get())) {
  InstallChildShapeRules();
  broadphase->getOverlappingPairCache()->setOverlapFilterCallback(pairFilter.get());
  world->setGravity(ToBullet(gravity));
  // Physics moves what it moves; objects it does not move get their bounds updated when placed.
  world->setForceUpdateAllAabbs(false);
  // Friction along two directions per contact keeps piles of thin notes from creeping.
  world->getSolverInfo().m_solverMode |= SOLVER_USE_2_FRICTION_DIRECTIONS;
}

WorldState::~WorldState() {
  for (int i = world->getNumCollisionObjects() - 1; i >= 0; --i) {
    world->removeCollisionObject(world->getCollisionObjectArray()[i]);
  }
}

OrderKey WorldState::NextKey(const GameObject& object) { return {object.creationOrder(), nextSerial_++}; }

void WorldState::AddObject(btCollisionObject& object) {
  constexpr int kAll = -1;
  if (auto* body = btRigidBody::upcast(&object)) {
    world->addRigidBody(body, kAll, kAll);
  } else {
    world->addCollisionObject(&object, kAll, kAll);
  }
}

void WorldState::RemoveObject(btCollisionObject& object) {
  if (auto* body = btRigidBody::upcast(&object)) {
    world->removeRigidBody(body);
  } else {
    world->removeCollisionObject(&object);
  }
}

void WorldState::WakeTouching(const btCollisionObject& object) {
  for (int i = 0; i < dispatcher->getNumManifolds(); ++i) {
    const btPersistentManifold* manifold = dispatcher->getManifoldByIndexInternal(i);
    const btCollisionObject* other = manifold->getBody0() == &object   ? manifold->getBody1()
                                     : manifold->getBody1() == &object ? manifold->getBody0()
                                                                       : nullptr;
    if (other && !other->isStaticOrKinematicObject()) const_cast<btCollisionObject*>(other)->activate(true);
  }
}

glm::vec3 WorldState::GravityFor(const Rigidbody& rigidbody) const {
  return rigidbody.useGravity() ? gravity : glm::vec3(0.0f);
}

}  // namespace engine::detail
