#pragma once

#include <vector>

#include <btBulletDynamicsCommon.h>

#include "engine/physics/detail/collision_rules.h"

namespace engine::detail {

// Bullet's dynamics world, except that the sweep of a fast body (continuous collision, which
// keeps a thin piece from passing through the table or another piece in one step) never stops
// at a moving body it already overlaps. Swept against each other, two moving pieces that
// overlap would stop each other at once, every step, and hang in the air while gravity kept
// adding speed; such pieces part through their contacts instead.
class SweepingWorld final : public btDiscreteDynamicsWorld {
 public:
  SweepingWorld(RuleDispatcher* dispatcher, btBroadphaseInterface* broadphase, btConstraintSolver* solver,
                btCollisionConfiguration* configuration);

 protected:
  void integrateTransforms(btScalar timeStep) override;
  void createPredictiveContacts(btScalar timeStep) override;

 private:
  // The pairs of moving bodies whose contacts overlap now, handed to the dispatcher while a
  // step sweeps.
  class SkipOverlapping;

  RuleDispatcher& rules_;
  std::vector<ObjectPair> overlapping_;         // sorted
  std::vector<const void*> lastPredictive_;     // the last step's predictive manifolds, sorted
};

}  // namespace engine::detail
