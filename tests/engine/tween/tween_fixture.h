#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include "engine/core/core.h"
#include "engine/tween/tweens.h"
#include "tests/support/engine_fixture.h"

// Frames of 1/8 s, exact in binary, so tween times fall on frames.
class TweenTest : public testing_support::EngineTest {
 protected:
  TweenTest() { driver.SetDeltaTime(kFrame); }

  static constexpr float kFrame = 0.125f;

  // Steps until `seconds` of frame time have passed.
  void Run(float seconds) { Step(static_cast<int>(seconds / kFrame + 0.5f)); }

  // "@<scaled time>", as Note writes it.
  static std::string Now() { return "@" + std::to_string(engine::Time::time()).substr(0, 5); }
  // Notes "<what>@<scaled time>" in `trace`.
  std::function<void()> Note(const std::string& what) {
    return [this, what] { trace.push_back(what + Now()); };
  }

  engine::GameObject* object = engine::GameObject::Create("subject");
  engine::Transform* transform = object->transform();
  std::vector<std::string> trace;
};

inline testing::AssertionResult Near(glm::vec3 actual, glm::vec3 expected, float tolerance = 1e-4f) {
  if (glm::all(glm::lessThanEqual(glm::abs(actual - expected), glm::vec3(tolerance)))) return testing::AssertionSuccess();
  return testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not ("
                                     << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

// Same orientation (q and -q are one rotation).
inline testing::AssertionResult SameRotation(glm::quat actual, glm::quat expected, float tolerance = 1e-4f) {
  if (1 - std::abs(glm::dot(glm::normalize(actual), glm::normalize(expected))) <= tolerance)
    return testing::AssertionSuccess();
  const glm::vec3 a = engine::Transform::QuatToEuler(actual);
  const glm::vec3 e = engine::Transform::QuatToEuler(expected);
  return testing::AssertionFailure() << "rotation (" << a.x << ", " << a.y << ", " << a.z << ") is not (" << e.x
                                     << ", " << e.y << ", " << e.z << ")";
}
