#pragma once

#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/coroutine.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

// The piggy bank's fill bar and money text on the level-end screen. Its percentage and its
// money count-up round halves to even.
class PiggyBankUI : public engine::Behaviour {
 public:
  static constexpr float kSlideSeconds = 0.5f;
  static constexpr int kCountUpSteps = 25;
  static constexpr float kLeastCountUpStep = 0.01f;

  engine::Ref<engine::Image> piggyBankSliderFill;
  engine::Ref<engine::Text> moneyAmountTxt;
  engine::Ref<engine::Text> percantageText;
  engine::Ref<engine::GameObject> crackHand;
  float BaloonLimitXMin = 0;
  float BaloonLimitMax = 0;
  engine::Ref<engine::RectTransform> Baloon;
  int percantageAmount = 0;
  float fakeSlideIndex = 1;
  // The value the money text counts up from.
  float oldMoneyInPiggyBankValue = 0;

  // The fill, the balloon and the percentage move to `givenValue` (a share of the full bank).
  void UpdateSliderGivenValue(float givenValue);
  // A piece of `moneyValue` went into the bank.
  void UpdateMoneyInPiggyBankValue(float moneyValue);
  // Counts the money text up from the last shown value to `newValue`.
  void UpdateHigher(float newValue);
  // One step of the bar's walk toward where the fullness check will put it.
  void FakeSlide();
  void ToggleCrackHand(bool isActive);
  void UpdateMoneyTxt(float value);

  // "%50": the whole percentage nearest to the share (at most 1), halves to even.
  static int Percentage(float share);
  static std::string PercentageText(int percentage) { return "%" + std::to_string(percentage); }
  // The nearest cent, halves to even.
  static float CentsHalfEven(float value);
  static float CountUpStep(float from, float to);

  void Start() override;

 private:
  engine::Coroutine CountUp(float newValue);
  float BalloonX(float share) const;

  engine::CoroutineHandle countUp_;
};
