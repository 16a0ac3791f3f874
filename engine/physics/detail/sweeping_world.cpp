#include "engine/physics/detail/sweeping_world.h"

#include <algorithm>

namespace engine::detail {

class SweepingWorld::SkipOverlapping {
 public:
  explicit SkipOverlapping(SweepingWorld& world) : world_(world) {
    std::vector<ObjectPair>& overlapping = world_.overlapping_;
    overlapping.clear();
    std::vector<const void*>& predictive = world_.lastPredictive_;
    predictive.clear();
    for (int i = 0; i < world_.m_predictiveManifolds.size(); ++i) predictive.push_back(world_.m_predictiveManifolds[i]);
    std::sort(predictive.begin(), predictive.end());
    btDispatcher& dispatcher = *world_.getDispatcher();
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
      const btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(i);
      // The last step's predictive contacts are released only once this step begins making its
      // own; their bodies may be gone by now, so they are not even looked at.
      if (std::binary_search(predictive.begin(), predictive.end(), static_cast<const void*>(&manifold))) continue;
      // Static colliders are always swept against: nothing lets a piece pass through them.
      if (manifold.getBody0()->isStaticObject() || manifold.getBody1()->isStaticObject()) continue;
      for (int j = 0; j < manifold.getNumContacts(); ++j) {
        if (manifold.getContactPoint(j).getDistance() < 0) {
          overlapping.push_back(PairOf(manifold.getBody0(), manifold.getBody1()));
          break;
        }
      }
    }
    std::sort(overlapping.begin(), overlapping.end());
    world_.rules_.SetSweepSkips(&world_.overlapping_);
  }
  ~SkipOverlapping() { world_.rules_.SetSweepSkips(nullptr); }
  SkipOverlapping(const SkipOverlapping&) = delete;
  SkipOverlapping& operator=(const SkipOverlapping&) = delete;

 private:
  SweepingWorld& world_;
};

SweepingWorld::SweepingWorld(RuleDispatcher* dispatcher, btBroadphaseInterface* broadphase, btConstraintSolver* solver,
                             btCollisionConfiguration* configuration)
    : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, configuration), rules_(*dispatcher) {}

void SweepingWorld::integrateTransforms(btScalar timeStep) {
  SkipOverlapping skip(*this);
  btDiscreteDynamicsWorld::integrateTransforms(timeStep);
}

void SweepingWorld::createPredictiveContacts(btScalar timeStep) {
  SkipOverlapping skip(*this);
  btDiscreteDynamicsWorld::createPredictiveContacts(timeStep);
}

}  // namespace engine::detail
