#include "engine/physics/detail/sweeping_world.h"

namespace engine::detail {

namespace {

// Both Bullet steps that sweep ask the dispatcher which objects a sweep may stop at.
class StaticSweepsOnly {
 public:
  explicit StaticSweepsOnly(RuleDispatcher& rules) : rules_(rules) { rules_.SetSweepingStaticOnly(true); }
  ~StaticSweepsOnly() { rules_.SetSweepingStaticOnly(false); }
  StaticSweepsOnly(const StaticSweepsOnly&) = delete;
  StaticSweepsOnly& operator=(const StaticSweepsOnly&) = delete;

 private:
  RuleDispatcher& rules_;
};

}  // namespace

SweepingWorld::SweepingWorld(RuleDispatcher* dispatcher, btBroadphaseInterface* broadphase, btConstraintSolver* solver,
                             btCollisionConfiguration* configuration)
    : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, configuration), rules_(*dispatcher) {}

void SweepingWorld::integrateTransforms(btScalar timeStep) {
  StaticSweepsOnly scope(rules_);
  btDiscreteDynamicsWorld::integrateTransforms(timeStep);
}

void SweepingWorld::createPredictiveContacts(btScalar timeStep) {
  StaticSweepsOnly scope(rules_);
  btDiscreteDynamicsWorld::createPredictiveContacts(timeStep);
}

}  // namespace engine::detail
