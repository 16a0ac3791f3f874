#pragma once

#include "engine/core/transform.h"

class UIAchievementEnd;

// The challenge end with its star display, multiplier offer and retry panel, over the game
// scene's screens.
UIAchievementEnd* BuildChallengeEnd(engine::Transform* canvas);
