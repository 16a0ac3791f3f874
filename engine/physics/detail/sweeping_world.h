#pragma once

#include <functional>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "engine/physics/detail/collision_rules.h"

namespace engine::detail {

// Bullet's dynamics world, except that its predictive contacts last only through the step that
// made them, and that the sweep of a fast body (continuous collision, which keeps a thin piece
// from passing through the table or another piece in one step) never stops at a moving body it
// already overlaps. Swept against each other, two moving pieces that overlap would stop each
// other at once, every step, and hang in the air while gravity kept adding speed; such pieces
// part through their contacts instead.
class SweepingWorld final : public btDiscreteDynamicsWorld {
 public:
  SweepingWorld(RuleDispatcher* dispatcher, btBroadphaseInterface* broadphase, btConstraintSolver* solver,
                btCollisionConfiguration* configuration);

  // Told in each step what the sweeps of fast bodies are about to strike, before the step
  // solves its contacts.
  std::function<void(const std::vector<const btCollisionObject*>& struck)> onStrikes;

 protected:
  void integrateTransforms(btScalar timeStep) override;
  void createPredictiveContacts(btScalar timeStep) override;

 private:
  class SkipOverlapping;

  RuleDispatcher& rules_;
  std::vector<const btCollisionObject*> struck_;
};

}  // namespace engine::detail
