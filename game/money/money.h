#pragma once

#include <glm/glm.hpp>

#include "engine/core/templates.h"
#include "engine/physics/collider.h"
#include "game/money/money_base.h"

// A bill or a coin of one of the fifteen money units (or an inventory pickup that pays like
// one).
class Money : public MoneyBase {
 public:
  // The screen copies of a collected bill and coin (registered by the HUD's templates).
  static constexpr const char* kFlyingBill = "UI/Money/Bill";
  static constexpr const char* kFlyingCoin = "UI/Money/Coin";

  // The flying copy the currency counter shows when the piece is collected.
  engine::Template UIAnimatedTemplate;
  engine::Ref<engine::Collider> myCollider;

  void OnMoneySelected() override;
  // Flies to the currency counter and is destroyed.
  void StartCollection();
  void RemoveEndMoney();
  // Swallowed by the piggy bank through its slot at `enterPoint`.
  void EnterPiggyBank(glm::vec3 enterPoint);
  // Bursts out of the cracked piggy bank at `enterPoint`.
  void ExitPiggyBank(glm::vec3 enterPoint);

  void Start() override;
};
