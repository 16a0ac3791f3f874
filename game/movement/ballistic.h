#pragma once

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/physics/rigidbody.h"

// Launch velocities along a parabola to a target.
class Ballistic : public engine::Component {
 public:
  // Sets the body's velocity so it flies from `startPosition` to `targetPosition` at `angle`
  // degrees; a target it cannot reach that way (no finite velocity) leaves the body alone.
  static void Throw(engine::Rigidbody& body, glm::vec3 startPosition, glm::vec3 targetPosition, float angle);
  static glm::vec3 BallisticVelocity(glm::vec3 destination, glm::vec3 startPosition, float angle);
};
