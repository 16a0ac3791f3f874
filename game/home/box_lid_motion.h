#pragma once

#include <string>

#include <glm/glm.hpp>

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/object.h"

// Swings a box lid open and shut as its animation's "open" and "close" clips begin.
class BoxLidMotion : public engine::Behaviour {
 public:
  static constexpr const char* kOpenEvent = "LidOpening";
  static constexpr const char* kCloseEvent = "LidClosing";

  // The lid's turn about its hinge (local Euler degrees) when open.
  glm::vec3 openAngles{-110.0f, 0.0f, 0.0f};
  float swingSeconds = 0.5f;

  void Start() override;

 private:
  void Swing(const glm::vec3& to);

  glm::vec3 closedAngles_{0.0f};
  engine::Subscription clipEvents_;
};
