#pragma once

#include <functional>

#include <glm/glm.hpp>

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/core/templates.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

// The currency counter: the player's money as text, and the icon collected pieces fly into.
// It shows the stored currency until the level's working currency first changes, and then
// whichever of the two was written last.
class UICurrency : public engine::Behaviour {
 public:
  // Flies a copy of `flyingCopy` from a viewport point into `finalPos` and credits `value`.
  using Collector = std::function<void(const engine::Template& flyingCopy, engine::RectTransform* finalPos,
                                       glm::vec3 viewportPoint, float value)>;

  engine::Ref<engine::Text> currencyTxt;
  engine::Ref<engine::RectTransform> CurrencyIcon;
  // The pickup flight of the same object; empty: a collected piece flies nowhere and credits
  // nothing.
  Collector moneyCollector;

  void SetCurrencyText(float value);
  // A collected piece flies from a viewport point to the icon and its value is credited.
  void CurrencyFlow(const engine::Template& flyingCopy, glm::vec3 viewportPoint, float value);

  void Start() override;

 private:
  engine::Subscription stored_;
  engine::Subscription level_;
};
