#pragma once

#include <glm/glm.hpp>

#include "engine/core/behaviour.h"
#include "engine/core/templates.h"
#include "engine/ui/rect_transform.h"

// Flies a screen copy of a collected bill or coin from where it was into the currency icon,
// pulses the icon (one pulse at a time) and credits the money.
class MoneyCollector : public engine::Behaviour {
 public:
  static constexpr float kFlightScale = 0.3f;

  float animationDuration = 0.5f;
  // The icon pulse is playing.
  bool animationLock = false;

  // `screenPos` is a viewport point (fractions of the screen). In the game scene the level's
  // currency grows by `moneyValue`; in every scene the stored collected money does.
  void CollectResource(const engine::Template& UIAnimatedTemplate, engine::RectTransform* finalPos, glm::vec3 screenPos,
                       float moneyValue);

 private:
  void PulseIcon(engine::RectTransform* icon);
};
