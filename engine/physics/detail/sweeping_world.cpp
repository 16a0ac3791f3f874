#include "engine/physics/detail/sweeping_world.h"

#include <algorithm>

namespace engine::detail {

// Arms the dispatcher's check of overlapping moving pairs while a step sweeps.
class SweepingWorld::SkipOverlapping {
 public:
  explicit SkipOverlapping(SweepingWorld& world) : world_(world) {
    world_.rules_.SetSweeping(world_.getBroadphase()->getOverlappingPairCache());
  }
  ~SkipOverlapping() { world_.rules_.SetSweeping(nullptr); }
  SkipOverlapping(const SkipOverlapping&) = delete;
  SkipOverlapping& operator=(const SkipOverlapping&) = delete;

 private:
  SweepingWorld& world_;
};

SweepingWorld::SweepingWorld(RuleDispatcher* dispatcher, btBroadphaseInterface* broadphase, btConstraintSolver* solver,
                             btCollisionConfiguration* configuration)
    : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, configuration), rules_(*dispatcher) {}

void SweepingWorld::integrateTransforms(btScalar timeStep) {
  {
    SkipOverlapping skip(*this);
    btDiscreteDynamicsWorld::integrateTransforms(timeStep);
  }
  // The solver has used the predictive contacts, and each step makes its own. Kept until the
  // next, they would point at bodies that may be gone by then, among the manifolds that the
  // engine reads between steps.
  releasePredictiveContacts();
}

void SweepingWorld::createPredictiveContacts(btScalar timeStep) {
  {
    SkipOverlapping skip(*this);
    btDiscreteDynamicsWorld::createPredictiveContacts(timeStep);
  }
  if (!onStrikes) return;
  struck_.clear();
  for (int i = 0; i < m_predictiveManifolds.size(); ++i) {
    const btPersistentManifold& manifold = *m_predictiveManifolds[i];
    if (manifold.getNumContacts() > 0) struck_.push_back(manifold.getBody1());
  }
  if (!struck_.empty()) onStrikes(struck_);
}

}  // namespace engine::detail
