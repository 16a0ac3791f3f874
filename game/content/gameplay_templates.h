#pragma once

#include <string>
#include <vector>

#include "engine/core/color.h"
#include "game/money/object_pooler.h"

// The templates a level is made of: a bill or coin of each money unit (and a crypto set), the
// coupons and inventory pickups the pipe throws, the basket with its price tag, and the
// confetti burst. They must be registered before the content that names them is loaded.
class GameplayTemplates {
 public:
  static constexpr const char* kBasket = "Baskets/Basket";
  static constexpr const char* kConfetti = "Effects/Confetti";
  // The root object every price tag stands under.
  static constexpr const char* kPriceTags = "PriceTags";

  // Registers every template the level is made of; call it before the content that names them is
  // loaded.
  static void Register();

  // A coupon pickup: its template, its value and whether that is a percentage, and the colour
  // of its picture.
  struct CouponKind {
    const char* name;
    float value;
    bool isPercentage;
    engine::Color color;
  };
  static const std::vector<CouponKind>& Coupons();

  // The name of the piece template of a money unit.
  static std::string MoneyTemplate(float unit, bool crypto = false);
  // The pool lists of the normal and the crypto money, every unit expandable.
  static std::vector<ObjectPoolItem> MoneyPool(bool crypto);
};
