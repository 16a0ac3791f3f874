/*
 * Adds the two stored counters afresh on every call.
 */
#include "game/level/game_state.h"

#include "game/player/data_manager.h"

int WonLevelCount() { return DataManager::CurrentLevel() + DataManager::GiftBoxLevelCount(); }
