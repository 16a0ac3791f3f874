#pragma once

#include <vector>

#include <glm/glm.hpp>

namespace engine {

class Collider;
class GameObject;
class Rigidbody;

// One point where two colliders touch, seen from the side that receives it.
struct ContactPoint {
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f};  // unit, from the other collider towards this one
  float distance = 0.0f;  // between the surfaces, negative while they overlap
  Collider* ownCollider = nullptr;
  Collider* otherCollider = nullptr;
};

// What a behaviour's OnCollisionEnter/Stay/Exit hears about the other side of a contact.
struct Collision {
  Collider* collider = nullptr;      // the other collider
  Rigidbody* rigidbody = nullptr;    // the body it belongs to; null when it is static
  GameObject* gameObject = nullptr;  // the object of that body, or of the collider when static
  std::vector<ContactPoint> contacts;  // empty on exit
  // This side's velocity minus the other's, as they were before the step that found the contact.
  glm::vec3 relativeVelocity{0.0f};
};

}  // namespace engine
