/*
 * Multiplies a small z rotation onto the local rotation each frame, scaled by delta time.
 */
#include "game/screens/rotator.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/time.h"

void Rotator::Update() {
  const float degrees = Speed * engine::Time::deltaTime();
  transform()->SetLocalRotation(transform()->localRotation() * glm::angleAxis(glm::radians(degrees), glm::vec3(0, 0, 1)));
}
