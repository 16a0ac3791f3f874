/*
 * Lets bodies fall asleep and wake one by one, judged from the contacts in Bullet's manifolds.
 * UpdateResting collects the resting bodies that something moving touches and passes them to
 * WakeAround, which spreads the waking through a graph of resting contacts; bodies that have been
 * still long enough are then put to rest. Wake and PutToRest are the two switches, and both keep
 * the `resting` flag and the body's mass in step.
 */
#include "engine/physics/detail/resting.h"

#include <unordered_map>

#include "engine/physics/detail/body_builder.h"
#include "engine/physics/detail/settings.h"

namespace engine::detail {

namespace {

// A kinematic body slower than this stands still.
constexpr float kStillKinematicSpeed = 1e-4f;

bool Faster(const btVector3& velocity, float speed) { return velocity.length2() > speed * speed; }

// Whether what the tag stands for moves in a way that wakes the resting bodies it touches.
bool Disturbs(const ObjectTag& tag) {
  // Without an owner the tag stands for a static collider, which disturbs others just when code
  // has moved it and it is solid.
  if (!tag.owner) return tag.movedByCode && !(tag.collider && tag.collider->trigger);
  if (tag.collider) return false;  // a trigger that follows its body pushes nothing
  const BodyState& body = *tag.owner;
  // A resting body disturbs nobody, so a settled pile does not wake itself.
  if (body.resting || !body.inWorld) return false;
  const btRigidBody& b = *body.body;
  if (body.kinematicInWorld) {
    return Faster(b.getLinearVelocity(), kStillKinematicSpeed) || Faster(b.getAngularVelocity(), kStillKinematicSpeed);
  }
  // The speed before the step counts too: a piece that landed this step has stopped already.
  return Faster(b.getLinearVelocity(), settings::kSleepLinearSpeed) ||
         Faster(ToBullet(body.velocityBeforeStep), settings::kSleepLinearSpeed) ||
         Faster(b.getAngularVelocity(), settings::kSleepAngularSpeed);
}

// Gives null for static colliders, for triggers that follow a body and for moving bodies.
BodyState* RestingBody(const ObjectTag* tag) {
  return tag && tag->owner && !tag->collider && tag->owner->resting ? tag->owner : nullptr;
}

// For each resting body, the resting bodies it touches.
using Neighbours = std::unordered_map<const BodyState*, std::vector<BodyState*>>;

Neighbours RestingNeighbours(btDispatcher& dispatcher) {
  Neighbours neighbours;
  for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
    const btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(i);
    if (manifold.getNumContacts() == 0) continue;
    BodyState* a = RestingBody(TagOf(manifold.getBody0()));
    BodyState* b = RestingBody(TagOf(manifold.getBody1()));
    if (!a || !b) continue;
    // Stored both ways, so waking can spread from either body. A pair with several manifolds is
    // listed more than once, which does no harm because a woken body is skipped.
    neighbours[a].push_back(b);
    neighbours[b].push_back(a);
  }
  return neighbours;
}

}  // namespace

void Wake(BodyState& body) {
  if (body.resting) {
    // The flag changes before ApplyMassProperties, which gives the mass that fits it; PutToRest
    // keeps the same order.
    body.resting = false;
    ApplyMassProperties(body);
  }
  // Forced activation also resets Bullet's deactivation time, so the wait for sleep starts anew.
  body.body->activate(true);
}

void WakeAround(WorldState& world, const std::vector<BodyState*>& seeds) {
  bool anyResting = false;
  for (const BodyState* seed : seeds) anyResting = anyResting || seed->resting;
  if (!anyResting) return;
  // Built before the first Wake, since a woken body no longer counts as resting and its links
  // would be lost.
  const Neighbours neighbours = RestingNeighbours(*world.dispatcher);
  std::vector<BodyState*> reached;
  for (BodyState* seed : seeds) {
    // An earlier seed's spread may have woken this one already.
    if (!seed->resting) continue;
    const btVector3 origin = seed->body->getWorldTransform().getOrigin();
    Wake(*seed);
    reached.assign(1, seed);
    while (!reached.empty()) {
      const BodyState* body = reached.back();
      reached.pop_back();
      const auto found = neighbours.find(body);
      if (found == neighbours.end()) continue;
      for (BodyState* next : found->second) {
        if (!next->resting) continue;
        // Distance is measured from the seed, not from the body that passed the waking on. A body
        // 1.5 radii away stays asleep even if it touches one woken at 0.9.
        if ((next->body->getWorldTransform().getOrigin() - origin).length2() > settings::kWakeRadius * settings::kWakeRadius) {
          continue;
        }
        Wake(*next);
        reached.push_back(next);
      }
    }
  }
}

void PutToRest(BodyState& body) {
  btRigidBody& b = *body.body;
  b.setLinearVelocity(btVector3(0, 0, 0));
  b.setAngularVelocity(btVector3(0, 0, 0));
  b.clearForces();
  body.velocityBeforeStep = glm::vec3(0.0f);
  body.resting = true;
  ApplyMassProperties(body);
  // The plain setter leaves a body alone whose deactivation is disabled; the forced one does not.
  b.forceActivationState(ISLAND_SLEEPING);
}

void WakeStruck(WorldState& world, const std::vector<const btCollisionObject*>& struck) {
  std::vector<BodyState*> seeds;
  for (const btCollisionObject* object : struck) {
    if (BodyState* body = RestingBody(TagOf(object))) seeds.push_back(body);
  }
  WakeAround(world, seeds);
}

void UpdateResting(WorldState& world) {
  std::vector<BodyState*> seeds;
  btDispatcher& dispatcher = *world.dispatcher;
  for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
    const btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(i);
    if (manifold.getNumContacts() == 0) continue;
    const ObjectTag* a = TagOf(manifold.getBody0());
    const ObjectTag* b = TagOf(manifold.getBody1());
    BodyState* restingA = RestingBody(a);
    BodyState* restingB = RestingBody(b);
    if (restingA && !restingB && b && Disturbs(*b)) seeds.push_back(restingA);
    if (restingB && !restingA && a && Disturbs(*a)) seeds.push_back(restingB);
  }
  // Waking goes first: it resets the deactivation time, so the loop below does not put a body just
  // disturbed straight back to rest.
  WakeAround(world, seeds);
  for (auto& [key, body] : world.bodies) {
    if (!body->inWorld || body->kinematicInWorld || body->resting) continue;
    const btRigidBody& b = *body->body;
    if (b.getActivationState() == ISLAND_SLEEPING || b.getDeactivationTime() > gDeactivationTime) PutToRest(*body);
  }
}

}  // namespace engine::detail
