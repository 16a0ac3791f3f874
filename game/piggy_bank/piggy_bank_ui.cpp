/*
 * Drives the bar, the balloon, the percentage and the money text of the bank. Start shows the
 * current state, after which FakeSlide moves the bar on as pieces fall in and
 * UpdateMoneyInPiggyBankValue adds their worth and starts the count-up. Progress and money come
 * from the GamePlayManager when there is one, and at the start from DataManager otherwise. UI
 * references may be unset, in which case that element is skipped.
 */
#include "game/piggy_bank/piggy_bank_ui.h"

#include <algorithm>
#include <cmath>

#include "engine/tween/tweens.h"
#include "game/level/game_play_manager.h"
#include "game/money/calculator.h"
#include "game/money/money_manager.h"
#include "game/piggy_bank/piggy_bank.h"
#include "game/player/data_manager.h"

namespace {
constexpr float kFirstBalloonSeconds = 0.05f;

GamePlayManager* GamePlay() { return GamePlayManager::Instance.get(); }

// The result is above zero whatever the bank holds, so the callers can divide by it.
float BankSize() {
  const float size = PiggyBank::Instance ? PiggyBank::Instance->piggyBankSize : PiggyBank::kDefaultSize;
  return size > 0 ? size : PiggyBank::kDefaultSize;
}
}  // namespace

// 0.125 gives 12.5 and so 12, while 0.375 gives 37.5 and so 38. Shares above 1 read as 100.
int PiggyBankUI::Percentage(float share) {
  // nearbyint follows the default rounding mode, which rounds halves to even.
  return static_cast<int>(std::nearbyint(100.0 * std::min(static_cast<double>(share), 1.0)));
}

float PiggyBankUI::CentsHalfEven(float value) { return static_cast<float>(std::nearbyint(static_cast<double>(value) * 100.0) / 100.0); }

// A rise from 10 to 15 moves by 5 / 25 = 0.2 a step; from 10 to 10.1 the 0.004 is lifted to 0.01,
// so the shown cents can change.
float PiggyBankUI::CountUpStep(float from, float to) { return std::max((to - from) / kCountUpSteps, kLeastCountUpStep); }

// Maps the share linearly between the limits: with limits of -100 and 100, a share of 0.25 lands
// at -50. Clamping keeps the balloon on the bar.
float PiggyBankUI::BalloonX(float share) const {
  return BaloonLimitXMin + std::clamp(share, 0.0f, 1.0f) * (BaloonLimitMax - BaloonLimitXMin);
}

void PiggyBankUI::Start() {
  const float progress = GamePlay() ? GamePlay()->piggyBankProgressCurrent : DataManager::PiggyBankProgress();
  const float fill = progress / BankSize();
  if (piggyBankSliderFill) piggyBankSliderFill->SetFillAmount(fill);
  percantageAmount = Percentage(fill);
  if (percantageText) percantageText->SetText(PercentageText(percantageAmount));
  if (Baloon) engine::Tweens::MoveAnchoredAxis(Baloon.get(), engine::Axis::X, BalloonX(fill), kFirstBalloonSeconds);
  oldMoneyInPiggyBankValue = GamePlay() ? GamePlay()->moneyInPiggyCurrent : DataManager::MoneyInPiggy();
  UpdateMoneyTxt(oldMoneyInPiggyBankValue);
}

void PiggyBankUI::UpdateSliderGivenValue(float givenValue) {
  if (piggyBankSliderFill) engine::Tweens::Fill(piggyBankSliderFill.get(), givenValue, kSlideSeconds);
  if (Baloon) engine::Tweens::MoveAnchoredAxis(Baloon.get(), engine::Axis::X, BalloonX(givenValue), kSlideSeconds);
  // The tween's callbacks run after this call has ended, so they hold a checked reference instead
  // of a bare this.
  const engine::Ref<PiggyBankUI> self = this;
  engine::Tweens::Value<int>(
      [self] { return self ? self->percantageAmount : 0; },
      [self](const int& value) {
        if (!self) return;
        self->percantageAmount = value;
        if (self->percantageText) self->percantageText->SetText(PercentageText(value));
      },
      Percentage(givenValue), kSlideSeconds)
      .WithTarget(this);
}

void PiggyBankUI::UpdateMoneyInPiggyBankValue(float moneyValue) {
  GamePlayManager* gamePlay = GamePlay();
  if (!gamePlay) return;
  // Must be read before the new money is added, or the count would have no distance to cover. It
  // also moves the start to the previous total when an earlier count is still running.
  oldMoneyInPiggyBankValue = gamePlay->moneyInPiggyCurrent;
  gamePlay->moneyInPiggyCurrent += moneyValue;
  DataManager::SetLastCollectedMoney(DataManager::LastCollectedMoney() + moneyValue);
  UpdateHigher(gamePlay->moneyInPiggyCurrent);
}

void PiggyBankUI::UpdateHigher(float newValue) {
  // Two counts running together would overwrite each other's text.
  if (countUp_) StopCoroutine(countUp_);
  // An inactive object cannot run the coroutine, so the final value is shown at once.
  if (!gameObject()->activeInHierarchy()) {
    oldMoneyInPiggyBankValue = newValue;
    UpdateMoneyTxt(newValue);
    return;
  }
  countUp_ = StartCoroutine(CountUp(newValue));
}

engine::Coroutine PiggyBankUI::CountUp(float newValue) {
  const float step = CountUpStep(oldMoneyInPiggyBankValue, newValue);
  // The start is kept fixed and multiplied steps are added to it, so rounding errors do not pile
  // up over the frames.
  const double from = oldMoneyInPiggyBankValue;
  const int steps = Calculator::CountSteps(newValue - oldMoneyInPiggyBankValue, step);
  for (int i = 1; i < steps; ++i) {
    oldMoneyInPiggyBankValue = static_cast<float>(from + static_cast<double>(step) * i);
    // Also covers a newValue below the start: the first step is already past it, and the exact
    // value is set after the loop.
    if (oldMoneyInPiggyBankValue >= newValue) break;
    UpdateMoneyTxt(CentsHalfEven(oldMoneyInPiggyBankValue));
    co_await engine::NextFrame();
  }
  oldMoneyInPiggyBankValue = newValue;
  UpdateMoneyTxt(newValue);
}

void PiggyBankUI::FakeSlide() {
  const float size = BankSize();
  const float x = DataManager::FirstPiggyBankFill() ? 0.5f : 1.0f / size;
  const std::size_t listed = MoneyManager::Instance ? MoneyManager::Instance->endMoneys.size() : 0;
  // A piece can fall in while the table lists none; the walk then takes it as the only one.
  const float pieces = static_cast<float>(std::max<std::size_t>(listed, 1));
  const float progress = GamePlay() ? GamePlay()->piggyBankProgressCurrent : 0.0f;
  // Example with a bank of 4, progress 1 and five pieces: the second piece gives 2 * 0.25 / 5 +
  // 0.25 = 0.35, and the fifth reaches 0.5, one full step above the start.
  UpdateSliderGivenValue(fakeSlideIndex * x / pieces + progress / size);
  fakeSlideIndex += 1;
}

void PiggyBankUI::ToggleCrackHand(bool isActive) {
  if (crackHand) crackHand->SetActive(isActive);
}

void PiggyBankUI::UpdateMoneyTxt(float value) {
  if (moneyAmountTxt) moneyAmountTxt->SetText(Calculator::MoneyTextForUI(value));
}
