#pragma once

#include <glm/glm.hpp>

#include "game/money/money_base.h"

// A pickup thrown onto the table by the pipe: a coupon or an inventory item. It sits beside
// the paying component (a Coupon or a Money), which comes first on the object.
class Reward : public MoneyBase {
 public:
  // A coupon pickup: the organizer gathers these on one spot.
  bool isCoupon = false;

  // Shrinks away and deactivates at the level's end.
  void DissappearAtTheEnd();
  // Flies flat onto a stack point whatever its renderer.
  void OrginizeWithoutBaseValue(glm::vec3 pos);
};
