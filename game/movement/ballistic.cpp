/*
 * Turns a start, a target and an angle into a launch velocity, and applies it only if all three
 * components are finite.
 */
#include "game/movement/ballistic.h"

#include <cmath>

#include "engine/physics/physics.h"

namespace {
constexpr float kDegreesToRadians = 0.017453292f;
}

void Ballistic::Throw(engine::Rigidbody& body, glm::vec3 startPosition, glm::vec3 targetPosition, float angle) {
  const glm::vec3 v = BallisticVelocity(targetPosition, startPosition, angle);
  // An unreachable target gives no number (or an endless one); the body keeps its motion then.
  if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) return;
  body.SetVelocity(v);
}

glm::vec3 Ballistic::BallisticVelocity(glm::vec3 destination, glm::vec3 startPosition, float angle) {
  const float a = angle * kDegreesToRadians;
  const float g = glm::length(engine::Physics::gravity());
  glm::vec3 d = destination - startPosition;
  const float h = d.y;
  d.y = 0;
  float s = glm::length(d);
  d.y = s * std::tan(a);
  // A height difference counts as more or less distance. At 45 degrees a level target 10 away with
  // gravity 9.81 gives speed sqrt(98.1), about 9.9; one 2 away and 3 lower makes s = -1, and the
  // root is not a number.
  s += h / std::tan(a);
  const float speed = std::sqrt(s * g / std::sin(2 * a));
  const float length = glm::length(d);
  return length > 0.00001f ? speed * d / length : speed * glm::vec3(0.0f);
}
