/*
 * Signals the coupon tutorial when a coupon is selected, and computes its effect on a price.
 */
#include "game/gameplay/coupon.h"

#include "game/gameplay/level_hooks.h"

void Coupon::OnMoneySelected() { LevelHooks::Call(LevelHooks::Current().tutorial.complete, TutorialType::FirstCouponThrow); }

// With baseValue 20 and oldPrice 50, the percentage branch returns the reduction, 10, and the
// other branch the remainder, 30, so a caller must look at isPercentage.
float Coupon::CalculateDiscount(float oldPrice) const {
  return isPercentage ? baseValue * oldPrice / 100.0f : oldPrice - baseValue;
}
