#include "game/screens/game_screens.h"

#include "game/screens/challenge_end_screens.h"
#include "game/screens/hud_screens.h"
#include "game/screens/ui_factory.h"

void BuildGameScreens() {
  engine::GameObject* canvas = UiFactory::Canvas("GameUI", 20);
  UIGameEnd* end = BuildLevelEndScreens(canvas->transform());
  UIAchievementEnd* challengeEnd = BuildChallengeEnd(canvas->transform());
  BuildHudScreens(end, challengeEnd);
}
