#pragma once

#include "engine/core/behaviour.h"

// Turns its object about its forward axis at a constant speed.
class Rotator : public engine::Behaviour {
 public:
  // Degrees per second.
  float Speed = 0;

  void Update() override;
};
