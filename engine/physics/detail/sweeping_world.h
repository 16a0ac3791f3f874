#pragma once

#include <btBulletDynamicsCommon.h>

#include "engine/physics/detail/collision_rules.h"

namespace engine::detail {

// Bullet's dynamics world, except that the sweep of a fast body (continuous collision, which
// keeps a thin piece from passing through the table in one step) stops only at static
// colliders. Swept against each other, two moving bodies that overlap would stop each other
// at once, every step, and hang in the air while gravity kept adding speed; moving bodies meet
// through their contacts instead.
class SweepingWorld final : public btDiscreteDynamicsWorld {
 public:
  SweepingWorld(RuleDispatcher* dispatcher, btBroadphaseInterface* broadphase, btConstraintSolver* solver,
                btCollisionConfiguration* configuration);

 protected:
  void integrateTransforms(btScalar timeStep) override;
  void createPredictiveContacts(btScalar timeStep) override;

 private:
  RuleDispatcher& rules_;
};

}  // namespace engine::detail
