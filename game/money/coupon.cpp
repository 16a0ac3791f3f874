/*
 * Completes the coupon hint when picked and works out the coupon's figure: for a rest of 50, 20
 * percent gives 10, while 20 currency gives 30.
 */
#include "game/money/coupon.h"

#include "game/level/level_hooks.h"

void Coupon::OnMoneySelected() { LevelHooks::Current().tutorial.complete(TutorialType::FirstCouponThrow); }

float Coupon::CalculateDiscount(float oldPrice) const {
  return isPercentage ? baseValue * oldPrice / 100.0f : oldPrice - baseValue;
}
