#include "game/money/border.h"

#include "engine/core/game_object.h"
#include "game/level/game_play_manager.h"
#include "game/money/money.h"
#include "game/money/reward.h"
#include "game/movement/movement_controller.h"

void Border::OnTriggerEnter(engine::Collider* other) { React(other); }
void Border::OnTriggerStay(engine::Collider* other) { React(other); }

void Border::React(engine::Collider* other) {
  MoneyBase* piece = MoneyBase::TouchedBy(other);
  if (!piece || !GamePlayManager::Instance || GamePlayManager::Instance->gameState != GameState::idle) return;
  ThrowIt(piece, piece->GetComponent<Reward>());
}

void Border::ThrowIt(MoneyBase* money, Reward* reward) {
  const MovementController* drag = MovementController::Instance.get();
  // Components are compared, not objects: a held pickup held by its paying part is thrown
  // back through its Reward part.
  if (auto* bill = dynamic_cast<Money*>(money)) {
    if (!drag || drag->GetCurrentMoney() != bill) {
      bill->ThrowYourself();
      return;
    }
  }
  if (reward && (!drag || drag->GetCurrentReward() != reward)) reward->ThrowYourself();
}
