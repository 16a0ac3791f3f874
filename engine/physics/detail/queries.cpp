/*
 * Answers ray and sphere queries by running Bullet's own tests with collectors that turn raw
 * results into colliders. Filtering happens twice: ObjectMayMatch drops whole objects early, and
 * the collectors then check the exact collider, since a body's compound can mix layers and
 * triggers. Results come out in a fixed order, by distance and key for rays and by key for
 * overlaps, whatever order Bullet reports them in.
 */
#include "engine/physics/detail/queries.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"

namespace engine::detail {

namespace {

bool ObjectMayMatch(const QueryFilter& filter, const btBroadphaseProxy* proxy) {
  const ObjectTag* tag = TagOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
  if (!tag) return false;
  // A body's compound holds several colliders; each hit is checked on its own.
  return !tag->collider || filter.Accepts(*tag->collider);
}

struct RayHitFound {
  ColliderState* collider;
  float fraction;
  glm::vec3 normal;
};

// In nearest mode each hit shortens the ray for the tests that follow. Otherwise the fraction is
// left alone, so that a near hit does not hide those behind it.
class RayCollector final : public btCollisionWorld::RayResultCallback {
 public:
  RayCollector(const QueryFilter& filter, bool nearestOnly) : filter_(filter), nearestOnly_(nearestOnly) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override { return ObjectMayMatch(filter_, proxy); }

  btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
    const ObjectTag* tag = TagOf(result.m_collisionObject);
    // For a compound, Bullet passes the index of the child shape in m_triangleIndex. A plain shape
    // comes without shape info, hence -1.
    const int child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
    ColliderState* collider = tag ? tag->ColliderAt(child) : nullptr;
    // Returning the fraction unchanged lets the ray pass through a rejected collider and still hit
    // what is behind it.
    if (!collider || !filter_.Accepts(*collider)) return m_closestHitFraction;
    const btVector3 normal = normalInWorldSpace
                                 ? result.m_hitNormalLocal
                                 : result.m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
    hits.push_back({collider, result.m_hitFraction, glm::normalize(ToGlm(normal))});
    // RayResultCallback::hasHit() looks at this member, so a collector that overrides
    // addSingleResult has to set it.
    m_collisionObject = result.m_collisionObject;
    if (nearestOnly_) m_closestHitFraction = std::min(m_closestHitFraction, result.m_hitFraction);
    return m_closestHitFraction;
  }

  std::vector<RayHitFound> hits;

 private:
  const QueryFilter& filter_;
  bool nearestOnly_;
};

class OverlapCollector final : public btCollisionWorld::ContactResultCallback {
 public:
  OverlapCollector(const QueryFilter& filter, const btCollisionObject& probe) : filter_(filter), probe_(probe) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override { return ObjectMayMatch(filter_, proxy); }

  btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int indexA,
                           const btCollisionObjectWrapper* b, int, int indexB) override {
    // Contact tests also report points that are close but apart; a positive distance is no
    // overlap.
    if (point.getDistance() > 0) return 0;
    // Bullet may pass the probe as either object, so the collider and its child index are taken
    // from the opposite side.
    const bool probeFirst = a->getCollisionObject() == &probe_;
    const ObjectTag* tag = TagOf(probeFirst ? b->getCollisionObject() : a->getCollisionObject());
    ColliderState* collider = tag ? tag->ColliderAt(probeFirst ? indexB : indexA) : nullptr;
    // One collider can report several points. Keying by OrderKey keeps it once and leaves the
    // result sorted.
    if (collider && filter_.Accepts(*collider)) found[collider->key] = &collider->collider;
    return 0;
  }

  std::map<OrderKey, Collider*> found;

 private:
  const QueryFilter& filter_;
  const btCollisionObject& probe_;
};

// A finite ray reaching past everything in the world.
float RayLength(const WorldState& world, const Ray& ray, float maxDistance) {
  if (std::isfinite(maxDistance)) return maxDistance;
  // The bounds of what the world holds (the broadphase's own are the fixed cube it quantizes).
  btVector3 min(0, 0, 0), max(0, 0, 0);
  const btCollisionObjectArray& objects = world.world->getCollisionObjectArray();
  for (int i = 0; i < objects.size(); ++i) {
    btVector3 low, high;
    objects[i]->getCollisionShape()->getAabb(objects[i]->getWorldTransform(), low, high);
    min.setMin(low);
    max.setMax(high);
  }
  // No point of the box is farther from the ray's origin than the distance to its centre plus half
  // its diagonal. For a box from (-3, -4, 0) to (3, 4, 0) and an origin at (0, 0, 10) that is 10 +
  // 5, and the extra 1 makes 16. The box includes the world's origin, and the 1 keeps the length
  // above zero even in an empty world.
  const glm::vec3 center = ToGlm((min + max) * 0.5f);
  return glm::length(ray.origin - center) + glm::length(ToGlm((max - min) * 0.5f)) + 1.0f;
}

}  // namespace

bool QueryFilter::Accepts(const ColliderState& collider) const {
  if (collider.trigger && triggers == TriggerQuery::Ignore) return false;
  // The mask has one bit per layer: a mask of 5 accepts layers 0 and 2.
  return (layerMask >> collider.layer) & 1;
}

std::vector<RayHit> CastRay(const WorldState& world, const Ray& ray, float maxDistance, const QueryFilter& filter,
                                bool nearestOnly) {
  const float length = RayLength(world, ray, maxDistance);
  // Written as a negation so that a NaN length is turned away along with zero and negative ones.
  if (!(length > 0)) return {};
  // The direction may have any non-zero length; distances are measured along its unit vector.
  const glm::vec3 direction = glm::normalize(ray.direction);
  RayCollector collector(filter, nearestOnly);
  world.world->rayTest(ToBullet(ray.origin), ToBullet(ray.origin + direction * length), collector);

  std::stable_sort(collector.hits.begin(), collector.hits.end(), [](const RayHitFound& x, const RayHitFound& y) {
    return std::tie(x.fraction, x.collider->key) < std::tie(y.fraction, y.collider->key);
  });
  // Nearest mode can still collect several hits, as when one at 0.8 is found before one at 0.3.
  // After the sort the nearest is in front.
  if (nearestOnly && collector.hits.size() > 1) collector.hits.erase(collector.hits.begin() + 1, collector.hits.end());

  std::vector<RayHit> hits;
  for (const RayHitFound& found : collector.hits) {
    RayHit hit;
    hit.collider = &found.collider->collider;
    hit.rigidbody = found.collider->body ? &found.collider->body->rigidbody : nullptr;
    hit.gameObject = hit.rigidbody ? hit.rigidbody->gameObject() : hit.collider->gameObject();
    // Bullet's fraction is a share of the ray cast: 0.25 of a length of 40 is a distance of 10.
    hit.distance = found.fraction * length;
    hit.point = ray.origin + direction * hit.distance;
    hit.normal = found.normal;
    hits.push_back(hit);
  }
  return hits;
}

std::vector<Collider*> OverlapSphere(const WorldState& world, const glm::vec3& center, float radius,
                                     const QueryFilter& filter) {
  constexpr float kPointRadius = 1e-5f;
  // A radius of zero or less becomes a tiny sphere, so a query at a point still has a shape to
  // test.
  btSphereShape sphere(std::max(radius, kPointRadius));
  btCollisionObject probe;
  // The probe lives on the stack and is never added to the world; contactTest needs just its shape
  // and transform.
  probe.setCollisionShape(&sphere);
  probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBullet(center)));
  OverlapCollector collector(filter, probe);
  world.world->contactTest(&probe, collector);
  std::vector<Collider*> colliders;
  for (const auto& [key, collider] : collector.found) colliders.push_back(collider);
  return colliders;
}

}  // namespace engine::detail
