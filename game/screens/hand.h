#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"

// A hand that pulses to `endScaleValue` and back, 0.5 s each way, for its whole life.
class Hand : public engine::Behaviour {
 public:
  static constexpr float kPulseSeconds = 0.5f;

  // Its own transform when left unset.
  engine::Ref<engine::Transform> hand;
  float endScaleValue = 1.5f;

  void Start() override;
};
