#pragma once

#include "game/money/money_base.h"

// Lowers a basket's price: by `baseValue` percent of the rest, or by `baseValue` currency.
class Coupon : public MoneyBase {
 public:
  bool isPercentage = false;

  void OnMoneySelected() override;
  // The discount on a rest to pay: a percentage of it, or the rest less the coupon's value (a
  // result of 0 or less means the coupon covers the rest).
  float CalculateDiscount(float oldPrice) const;
};
