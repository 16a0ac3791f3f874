#pragma once

#include <vector>

#include "engine/data/data_set.h"
#include "game/challenge/achievement_level.h"
#include "game/level/level_parent.h"

// Checks what the game relies on in its loaded data and throws engine::DataError naming the
// asset and field that break it: at least three levels, a catalogue to draw three different
// items from, items for every basket of a fixed level, money units that exist, at least one
// level per gift box, challenge levels that can be scored and priced, and names unique among the assets whose owned flag shares the "unlockKey" prefix
// (items, gift boxes, piggy-bank skins and table looks).
void CheckLevelData(const engine::DataSet& data, const LevelParent& root,
                    const std::vector<const AchievementLevel*>& challengeLevels);
