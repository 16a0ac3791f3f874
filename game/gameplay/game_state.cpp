/*
 * Adds the two stored level counters, reading them afresh on each call.
 */
#include "game/gameplay/game_state.h"

#include "game/gameplay/data_manager.h"

int WonLevelCount() { return DataManager::CurrentLevel() + DataManager::GiftBoxLevelCount(); }
