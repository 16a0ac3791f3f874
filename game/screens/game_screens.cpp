/*
 * Builds the end screens before the HUD, because BuildHudScreens needs both of them and takes over
 * the ad icon list they have filled.
 */
#include "game/screens/game_screens.h"

#include "game/screens/challenge_end_screens.h"
#include "game/screens/hud_screens.h"
#include "game/screens/ui_factory.h"

void BuildGameScreens() {
  engine::GameObject* canvas = UiFactory::Canvas("GameUI", 20);
  UiFactory::AdIconList adIcons;
  UIGameEnd* end = BuildLevelEndScreens(canvas->transform(), adIcons);
  UIAchievementEnd* challengeEnd = BuildChallengeEnd(canvas->transform(), adIcons);
  BuildHudScreens(end, challengeEnd, std::move(adIcons));
}
