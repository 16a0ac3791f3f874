#pragma once

#include "engine/core/behaviour.h"
#include "engine/physics/collider.h"

class MoneyBase;
class Reward;

// The table's rim: pieces that touch it in play are thrown back onto the table, except the
// one the player holds.
class Border : public engine::Behaviour {
 public:
  void OnTriggerEnter(engine::Collider* other) override;
  void OnTriggerStay(engine::Collider* other) override;

  // Throws the piece (or the pickup) back onto the table unless the player is holding it.
  static void ThrowIt(MoneyBase* money, Reward* reward);

 private:
  static void React(engine::Collider* other);
};
