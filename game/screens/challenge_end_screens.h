#pragma once

#include "engine/core/transform.h"
#include "game/screens/ui_factory.h"

class UIAchievementEnd;

// The challenge end with its star display, multiplier offer and retry panel, over the game
// scene's screens; the ad icons of its offers join `adIcons`.
UIAchievementEnd* BuildChallengeEnd(engine::Transform* canvas, UiFactory::AdIconList& adIcons);
