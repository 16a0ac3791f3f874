/*
 * Keeps a tag over its basket and animates the amount on it. New amounts come in through
 * UpdateItemCost() or UpdateItemDebt(); CountTo() replaces the running count, and UpdateLower() or
 * UpdateHigher() moves oldValue to the target over several frames. The end of a count also drives
 * the game: it can close the tag, have the basket return its change or have MoneyManager check for
 * a lost game.
 */
#include "game/baskets/price_ui.h"

#include <algorithm>
#include <cmath>

#include "engine/camera/camera.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/baskets/bucket.h"
#include "game/challenge/achievement_manager.h"
#include "game/level/game_play_manager.h"
#include "game/money/calculator.h"
#include "game/money/money_manager.h"

namespace {
constexpr float kCountSteps = 25;
constexpr float kSmallestStep = 0.01f;
constexpr float kCloseSeconds = 0.5f;

// The shown value: the nearest cent, exact halves to even.
float RoundHalfEven(float value) { return static_cast<float>(std::nearbyint(static_cast<double>(value) * 100.0) / 100.0); }

void SetColor(const engine::Ref<engine::Text>& text, engine::Color color) {
  if (text) text->SetColor(color);
}

void Shrink(engine::Transform* transform) {
  engine::Tweens::Scale(transform, glm::vec3(0.0f), kCloseSeconds).WithEase(engine::Ease::Linear);
}
}  // namespace

void PriceUI::Awake() {
  // The text colours are kept before a count can turn them to the change colours;
  // RestoreStartColors() puts these back.
  if (priceTxt) startColor = priceTxt->color();
  if (discountPriceTxt) discountStartColor = discountPriceTxt->color();
}

void PriceUI::Start() {
  if (purchaseButton) buttonClick_ = purchaseButton->clicked().Subscribe([this] { PurchaseButtonClick(); });
  FollowBucket();
}

void PriceUI::LateUpdate() { FollowBucket(); }

void PriceUI::FollowBucket() {
  const engine::Camera* camera = engine::Camera::main();
  auto* rect = dynamic_cast<engine::RectTransform*>(transform());
  if (!camera || !rect || !myBucket) return;
  const glm::vec3 world = myBucket->transform()->TransformPoint(anchorOffset);
  const glm::vec3 screen = camera->WorldToScreenPoint(world);
  const engine::Canvas* canvas = rect->rootCanvas();
  const float scale = canvas ? canvas->scaleFactor() : 1.0f;
  // Screen pixels become canvas units: 300 pixels at a scale of 1.5 give 200.
  rect->SetAnchoredPosition(glm::vec2(screen) / scale);
}

void PriceUI::UpdateItemTxt(const std::string& name) {
  if (itemNameTxt) itemNameTxt->SetText(name);
  if (discountItemTxt) discountItemTxt->SetText(name);
}

void PriceUI::UpdateMoneyTxt(float value) {
  // A negative rest is change due, so -2.5 is formatted as 2.5 with a plus in front.
  const std::string text = value < 0 ? "+" + Calculator::MoneyTextForUI(std::fabs(value)) : Calculator::MoneyTextForUI(value);
  if (priceTxt) priceTxt->SetText(text);
  if (discountPriceTxt) discountPriceTxt->SetText(text);
  // The old price comes from the item, not from `value`, and is left as it was while the basket
  // has no item.
  if (oldDiscountPriceTxt && myBucket && myBucket->myItem) {
    oldDiscountPriceTxt->SetText(Calculator::PlainNumberText(myBucket->myItem->itemValue));
  }
}

void PriceUI::ShowValue(float value) { UpdateMoneyTxt(value); }

void PriceUI::RestoreStartColors() {
  SetColor(priceTxt, startColor);
  SetColor(discountPriceTxt, discountStartColor);
}

void PriceUI::CountTo(float newValue) {
  // Two counts at once would both write oldValue, so the running one is stopped, and the new one
  // goes on from the value it had reached. An equal target takes the lower path, whose ending
  // still returns change or checks for a lost game.
  StopCoroutine(count_);
  count_ = newValue <= oldValue ? StartCoroutine(UpdateLower(newValue)) : StartCoroutine(UpdateHigher(newValue));
}

void PriceUI::UpdateItemCost() {
  if (!myBucket) return;
  CountTo(Calculator::CalculateDifference(myBucket->itemCost, myBucket->payedValue));
}

void PriceUI::UpdateItemDebt(float value) {
  if (!myBucket) return;
  if (AchievementManager::Playing(GameMode::noChange)) {
    // In this mode no change is counted out: the tag closes and the basket goes straight to its
    // return step.
    ClosePriceTag();
    myBucket->ReturnChange();
    return;
  }
  // Paying 20 for a price of 15 gives a `value` of 5, so the tag counts to -5.
  CountTo(-Calculator::CorrectRounding(value));
}

engine::Coroutine PriceUI::UpdateLower(float newValue) {
  // A drop of 5 moves 0.2 a frame for 25 steps. A drop of 0.1 would move only 0.004, less than the
  // cent the tag can show, so the step is raised to 0.01.
  const float step = std::max((oldValue - newValue) / kCountSteps, kSmallestStep);
  const double from = oldValue;
  const int steps = Calculator::CountSteps(oldValue - newValue, step);
  for (int i = 1; i <= steps; ++i) {
    // Worked out from the starting value in double, not from the previous step, so rounding errors
    // do not add up.
    oldValue = static_cast<float>(from - static_cast<double>(step) * i);
    ShowValue(RoundHalfEven(oldValue));
    co_await engine::NextFrame();
    // Counting from 4 to -4 moves 0.32 a step, so the colour turns after the 13th, at -0.16.
    if (oldValue < 0) {
      SetColor(priceTxt, kChangeColor);
      SetColor(discountPriceTxt, discountChangeColor);
    }
    if (oldValue <= newValue) break;
  }
  // The last step may miss the target slightly; the comparisons with zero below need the exact
  // value.
  oldValue = newValue;
  if (newValue >= 0) RestoreStartColors();
  if (newValue == 0) ClosePriceTag();
  ShowValue(newValue);
  Bucket* bucket = myBucket.get();
  if (!bucket) co_return;
  if (bucket->shouldReturnChange || oldValue == 0) {
    bucket->ReturnChange();
  } else if (MoneyManager::Instance) {
    MoneyManager::Instance->CheckFailGame();
  }
}

// Mirrors UpdateLower(), but its ending does not call ReturnChange(); at zero or below it just
// closes the tag.
engine::Coroutine PriceUI::UpdateHigher(float newValue) {
  const float step = std::max((newValue - oldValue) / kCountSteps, kSmallestStep);
  const double from = oldValue;
  const int steps = Calculator::CountSteps(newValue - oldValue, step);
  for (int i = 1; i <= steps; ++i) {
    oldValue = static_cast<float>(from + static_cast<double>(step) * i);
    ShowValue(RoundHalfEven(oldValue));
    co_await engine::NextFrame();
    if (oldValue >= 0) RestoreStartColors();
    if (oldValue >= newValue) break;
  }
  oldValue = newValue;
  ShowValue(newValue);
  if (oldValue <= 0) ClosePriceTag();
  // The last piece on the table may have counted this tag up: the table decides, as after a
  // count down, or the level would wait for ever.
  const Bucket* bucket = myBucket.get();
  if (bucket && !bucket->isPurchased && oldValue > 0 && MoneyManager::Instance) MoneyManager::Instance->CheckFailGame();
}

void PriceUI::OnDiscount(bool isDiscountEvent, float oldPriceValue) {
  if (!isDiscountEvent) isCouponUsed = true;
  // The plain tag returns only for -1 on a basket that never had a coupon. isCouponUsed is not
  // cleared here, so a coupon's label outlasts the discount event.
  const bool showLabel = !(oldPriceValue == -1 && !isCouponUsed);
  if (discountParent) discountParent->SetActive(showLabel);
  if (tagImg) tagImg->gameObject()->SetActive(!showLabel);
}

void PriceUI::ClosePurchaseTag() {
  if (purchaseButton) Shrink(purchaseButton->transform());
}

void PriceUI::ClosePriceTag() {
  Shrink(transform());
  if (discountParent) Shrink(discountParent->transform());
}

void PriceUI::VipPriceTag() {
  if (tagImg && VipPriceTagImg) tagImg->SetSprite(VipPriceTagImg);
  if (discountTagImg && VipDiscountPriceTagImg) discountTagImg->SetSprite(VipDiscountPriceTagImg);
}

void PriceUI::PurchaseButtonClick() {
  Bucket* bucket = myBucket.get();
  // ClosePurchaseTag() shrinks the button without disabling it, so this test is what turns away a
  // tap on a basket already bought.
  if (!bucket || bucket->isPurchased) return;
  if (!GamePlayManager::Instance || GamePlayManager::Instance->gameState != GameState::idle) return;
  ClosePurchaseTag();
  bucket->payedValue = bucket->itemCost;
  bucket->Purchased();
}
