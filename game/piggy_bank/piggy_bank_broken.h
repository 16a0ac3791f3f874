#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/physics/rigidbody.h"

class PiggyBank;

// The cracked model of a piggy-bank skin: shards that shake and loosen with every tap and fly
// apart when the bank cracks.
class PiggyBankBroken : public engine::Behaviour {
 public:
  engine::Ref<PiggyBank> piggyBank;
  std::vector<engine::Ref<engine::Rigidbody>> rigidbodies;
  glm::vec3 startScale{1.0f};

  // The `count`th tap (1 to 3).
  void CrackTap(int count);

  void Awake() override;
};
