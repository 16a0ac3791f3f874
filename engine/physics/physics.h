#pragma once

#include <limits>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/ray.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;

// Whether a query reports trigger colliders.
enum class TriggerQuery { Hit, Ignore };

struct RayHit {
  Collider* collider = nullptr;
  Rigidbody* rigidbody = nullptr;    // the body the collider belongs to; null when static
  GameObject* gameObject = nullptr;  // the object of that body, or of the collider when static
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f};  // unit, the surface normal at the point
  float distance = 0.0f;   // from the ray's origin
};

// Physics of the current engine: gravity, which layers meet, and queries. Queries see colliders
// where their transforms are now, including moves since the last physics step.
class Physics {
 public:
  static constexpr int kLayerCount = 32;
  static constexpr int kAllLayers = -1;
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();

  // Gravity, in units per second squared (down 9.81 at first); a gravity that is not finite is
  // logged as an error and changes nothing.
  static glm::vec3 gravity();
  static void SetGravity(const glm::vec3& gravity);

  // Layers that ignore each other neither collide nor trigger each other. All layers meet at
  // first; a layer outside 0..31 is logged as an error and changes nothing (reads false).
  static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layer1, int layer2);

  // The nearest collider along the ray within `maxDistance` whose layer is in `layerMask`, or
  // nothing. A ray or sphere that is not finite is logged as an error and finds nothing.
  static std::optional<RayHit> Raycast(const Ray& ray, float maxDistance = kInfinity, int layerMask = kAllLayers,
                                           TriggerQuery triggers = TriggerQuery::Hit);
  // Every collider along the ray, nearest first.
  static std::vector<RayHit> RaycastAll(const Ray& ray, float maxDistance = kInfinity, int layerMask = kAllLayers,
                                            TriggerQuery triggers = TriggerQuery::Hit);
  // The colliders that overlap a sphere, in the order their objects were created.
  static std::vector<Collider*> OverlapSphere(const glm::vec3& center, float radius, int layerMask = kAllLayers,
                                              TriggerQuery triggers = TriggerQuery::Hit);
};

}  // namespace engine
