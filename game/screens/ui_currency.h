#pragma once

#include <glm/glm.hpp>

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/core/templates.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

class MoneyCollector;

// The currency counter: the player's money as text, and the icon collected pieces fly into.
// It shows the stored currency until the level's working currency first changes, and then
// whichever of the two was written last. In the home scene it follows the stored currency.
class UICurrency : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> currencyTxt;
  engine::Ref<engine::RectTransform> CurrencyIcon;
  // The pickup flight: the `MoneyCollector` of the same object, taken on the first frame.
  engine::Ref<MoneyCollector> moneyCollector;

  static constexpr float kCountSeconds = 0.5f;

  // Shows `value` on the counter at once.
  void SetCurrencyText(float value);
  // Shows `from` and counts to `to` over half a second (a shelf upgrade's price leaving);
  // the next write of either currency ends the count.
  void CountTo(float from, float to);
  // The middle of a screen element as a viewport point (fractions of the screen), where a
  // coin flying from it starts.
  static glm::vec3 ViewportPointOf(const engine::Transform& element);
  // The amount shown.
  float shown() const { return shown_; }
  // A collected piece flies from a viewport point to the icon and its value is credited.
  void CurrencyFlow(const engine::Template& flyingCopy, glm::vec3 viewportPoint, float value);

  void Start() override;
  void OnDestroy() override;

 private:
  float shown_ = 0;
  engine::Subscription stored_;
  engine::Subscription level_;
};
