/*
 * Decides which objects may touch, in three stages. PairFilter drops hopeless pairs in the
 * broadphase, RuleDispatcher tests the colliders and layers of the pairs that remain, and a child
 * shape callback repeats that test for single shapes inside compounds. The last two share Meets.
 * Engine state is reached through Bullet's user pointers, which must hold an ObjectTag on objects
 * and a ColliderState on shapes.
 */
#include "engine/physics/detail/collision_rules.h"

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>

#include <algorithm>
#include <functional>

#include "engine/physics/detail/world_state.h"

namespace engine::detail {

namespace {

bool IsAwake(const ObjectTag& tag) { return tag.owner ? tag.owner->body->isActive() : tag.movedByCode; }

bool IsTriggerObject(const ObjectTag& tag) { return tag.collider && tag.collider->trigger; }

// A tag with a collider stands for that one alone; a tag without one must have an owner. A body
// with no solids gives false.
template <class Visit>
bool AnyCollider(const ObjectTag& tag, Visit&& visit) {
  if (tag.collider) return visit(*tag.collider);
  for (const ColliderState* c : tag.owner->solids) {
    if (visit(*c)) return true;
  }
  return false;
}

// One allowed pair is enough to let two compounds through; ChildShapesMeet then rejects the
// children that must not touch.
bool AnyMeets(const LayerMatrix& layers, const ObjectTag& a, const ObjectTag& b) {
  return AnyCollider(a, [&](const ColliderState& ca) {
    return AnyCollider(b, [&](const ColliderState& cb) { return Meets(layers, ca, cb); });
  });
}

bool ChildShapesMeet(const btCollisionShape* a, const btCollisionShape* b) {
  const auto* ca = static_cast<const ColliderState*>(a->getUserPointer());
  const auto* cb = static_cast<const ColliderState*>(b->getUserPointer());
  if (!ca || !cb || !ca->world) return true;  // a query's probe shape
  return Meets(ca->world->layers, *ca, *cb);
}

}  // namespace

// Both halves are written so the order of layers never matters: ignoring 3 and 5 sets bit 5 in row
// 3 and bit 3 in row 5. The indices are not checked.
void LayerMatrix::SetIgnored(int a, int b, bool ignore) {
  auto set = [&](int row, int column) {
    auto& bits = ignored_[static_cast<std::size_t>(row)];
    bits = ignore ? (bits | Bit(column)) : (bits & ~Bit(column));
  };
  set(a, b);
  set(b, a);
}

bool IsDynamic(const BodyState* body) { return body && !body->kinematicInWorld; }

bool Meets(const LayerMatrix& layers, const ColliderState& a, const ColliderState& b) {
  if (a.body && a.body == b.body) return false;
  if (!a.body && !b.body) return false;
  if (!layers.Meet(a.layer, b.layer)) return false;
  // Two solids need a dynamic body on at least one side, so two kinematic bodies pass through each
  // other, while a trigger also meets kinematic ones.
  if (!a.trigger && !b.trigger) return IsDynamic(a.body) || IsDynamic(b.body);
  return true;
}

const ObjectTag* TagOf(const btCollisionObject* object) {
  return object ? static_cast<const ObjectTag*>(object->getUserPointer()) : nullptr;
}

RuleDispatcher::RuleDispatcher(btCollisionConfiguration* configuration, const LayerMatrix& layers)
    : btCollisionDispatcher(configuration), layers_(layers) {}

bool RuleDispatcher::needsCollision(const btCollisionObject* a, const btCollisionObject* b) {
  const ObjectTag* ta = TagOf(a);
  const ObjectTag* tb = TagOf(b);
  if (!ta || !tb) return btCollisionDispatcher::needsCollision(a, b);
  // While sweeping_ is set, bodies that already overlap are not swept against each other, as the
  // hit at the very start would hold them in place.
  if (sweeping_ && MovingAndOverlapping(a, b)) return false;
  // Two resting or static objects keep the contacts they had.
  if (!IsAwake(*ta) && !IsAwake(*tb)) return false;
  return AnyMeets(layers_, *ta, *tb);
}

bool RuleDispatcher::MovingAndOverlapping(const btCollisionObject* a, const btCollisionObject* b) {
  // Static colliders (and resting bodies) are always swept against: nothing passes through them.
  if (a->isStaticObject() || b->isStaticObject()) return false;
  // Bullet hands its objects as const; the pair cache only looks them up.
  const btBroadphasePair* pair = sweeping_->findPair(const_cast<btCollisionObject*>(a)->getBroadphaseHandle(),
                                                     const_cast<btCollisionObject*>(b)->getBroadphaseHandle());
  if (!pair || !pair->m_algorithm) return false;
  // The array is a reused member, so contacts left from the previous pair must be cleared first.
  manifolds_.resize(0);
  pair->m_algorithm->getAllContactManifolds(manifolds_);
  for (int i = 0; i < manifolds_.size(); ++i) {
    for (int j = 0; j < manifolds_[i]->getNumContacts(); ++j) {
      // Only real penetration counts; surfaces that just touch, at distance 0, are still swept.
      if (manifolds_[i]->getContactPoint(j).getDistance() < 0) return true;
    }
  }
  return false;
}

// Layers are not tested here because Bullet keeps accepted pairs while their bounds overlap;
// needsCollision asks again, so a layer change works on existing pairs.
bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const {
  const ObjectTag* ta = TagOf(static_cast<const btCollisionObject*>(a->m_clientObject));
  const ObjectTag* tb = TagOf(static_cast<const btCollisionObject*>(b->m_clientObject));
  if (!ta || !tb) return true;
  if (ta->owner && ta->owner == tb->owner) return false;
  if (!ta->owner && !tb->owner) return false;
  if (!IsTriggerObject(*ta) && !IsTriggerObject(*tb)) return IsDynamic(ta->owner) || IsDynamic(tb->owner);
  return true;
}

// These callbacks are Bullet globals, so they apply to every world in the process; setting them
// again changes nothing.
void InstallChildShapeRules() {
  gCompoundChildShapePairCallback = &ChildShapesMeet;
  gCompoundCompoundChildShapePairCallback = &ChildShapesMeet;
}

}  // namespace engine::detail
