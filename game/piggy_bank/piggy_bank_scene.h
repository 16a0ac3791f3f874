#pragma once

#include <vector>

#include "game/piggy_bank/animal_bank.h"

// The game scene's piggy bank, high above the table with one model per skin, and the VIP box
// template that stands in a basket for a golden-box item.
namespace PiggyBankScene {

void AddPiggyBank(const std::vector<const AnimalBank*>& skins);
void RegisterVipBoxTemplate();

}  // namespace PiggyBankScene
