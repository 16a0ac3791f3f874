#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/core/templates.h"
#include "engine/ui/text.h"

// The home scene's currency counter: shows the stored currency and follows every write of it.
// A shelf upgrade has it count down instead, over half a second, to the value already stored.
class HomeCurrencyLabel : public engine::Behaviour {
 public:
  static constexpr float kCountSeconds = 0.5f;
  static constexpr float kCoinSeconds = 0.6f;

  engine::Ref<engine::Text> currencyTxt;

  // Shows `from` and counts to `to`.
  void CountTo(float from, float to);
  // A coin picture flies from a point of the screen layer to the counter and goes; it shows
  // money arriving and adds nothing.
  void FlyCoin(const engine::Template& coin, glm::vec3 from, float value);
  // The displayed amount.
  float shown() const { return shown_; }

  void Awake() override;
  void OnDestroy() override;

 private:
  void Show(float value);

  float shown_ = 0;
  engine::Subscription updates_;
};
