/*
 * Folds the contact points Bullet holds after a step into one Touch for each pair of colliders
 * that meet and can be heard. Points are first gathered flat across the manifolds, each turned so
 * that the lower key comes first, then sorted by key so that a pair's points lie side by side, and
 * last grouped. ContactTracker::Update needs exactly that order, with one entry per pair.
 */
#include "engine/physics/detail/contact_gathering.h"

#include <algorithm>
#include <tuple>

#include "engine/core/game_object.h"
#include "engine/core/component.h"
#include "engine/physics/collider.h"
#include "engine/physics/detail/event_delivery.h"

namespace engine::detail {

std::vector<Touch> GatherTouches(const WorldState& world) {
  struct Found {
    ColliderState* first;
    ColliderState* second;
    bool trigger;
    bool hasPoint;
    ContactPoint point;
  };
  std::vector<Found> found;
  const btDispatcher& dispatcher = *world.dispatcher;
  for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
    const btPersistentManifold* manifold = const_cast<btDispatcher&>(dispatcher).getManifoldByIndexInternal(i);
    const ObjectTag* tagA = TagOf(manifold->getBody0());
    const ObjectTag* tagB = TagOf(manifold->getBody1());
    if (!tagA || !tagB) continue;
    // The points of a manifold mostly share one pair of colliders: what the pair is, is asked once.
    const ColliderState* lastA = nullptr;
    const ColliderState* lastB = nullptr;
    bool heard = false, trigger = false, withPoints = false;
    for (int j = 0; j < manifold->getNumContacts(); ++j) {
      const btManifoldPoint& p = manifold->getContactPoint(j);
      ColliderState* a = tagA->ColliderAt(p.m_index0);
      ColliderState* b = tagB->ColliderAt(p.m_index1);
      if (!a || !b) continue;
      if (a != lastA || b != lastB) {
        lastA = a;
        lastB = b;
        trigger = a->trigger || b->trigger;
        const unsigned handlers = trigger ? Component::kTriggerHandlers : Component::kCollisionHandlers;
        heard = Meets(world.layers, *a, *b) && (MayHear(*a, handlers) || MayHear(*b, handlers));
        withPoints = heard && !trigger;
      }
      // Bullet also keeps points that are near but apart. A gap of 0.005 still counts for two
      // solids, but a trigger needs a gap of zero or less.
      if (!heard || p.getDistance() > (trigger ? 0.0f : kContactOffset)) continue;
      // Bullet's normal points from B towards A; seen from `first` it points from `second`.
      const bool swapped = b->key < a->key;
      // With keys a = 7 and b = 3 the pair is swapped: b becomes `first`, and the normal is
      // negated so that it still points from `second` to `first`.
      Found entry{swapped ? b : a, swapped ? a : b, trigger, false, {}};
      if (withPoints) {
        entry.hasPoint = true;
        const glm::vec3 normal = ToGlm(p.m_normalWorldOnB);
        entry.point.point = (ToGlm(p.getPositionWorldOnA()) + ToGlm(p.getPositionWorldOnB())) * 0.5f;
        entry.point.normal = swapped ? -normal : normal;
        entry.point.distance = p.getDistance();
        entry.point.ownCollider = &entry.first->collider;
        entry.point.otherCollider = &entry.second->collider;
      }
      found.push_back(entry);
    }
  }
  // Stable, so the points of one pair keep the order in which Bullet listed them.
  std::stable_sort(found.begin(), found.end(), [](const Found& x, const Found& y) {
    return std::tie(x.first->key, x.second->key) < std::tie(y.first->key, y.second->key);
  });
  std::vector<Touch> touches;
  for (const Found& f : found) {
    // Comparing with the last touch is enough because equal pairs are adjacent after the sort. A
    // trigger pair gets its touch here too, with no contacts.
    if (touches.empty() || touches.back().first != f.first || touches.back().second != f.second) {
      touches.push_back({f.first, f.second, f.trigger, {}});
    }
    if (f.hasPoint) touches.back().contacts.push_back(f.point);
  }
  return touches;
}

}  // namespace engine::detail
