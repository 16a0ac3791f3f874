#include "game/screens/game_screens.h"

#include "game/screens/challenge_end_screens.h"
#include "game/screens/ui_factory.h"

void BuildGameScreens() {
  engine::GameObject* canvas = UiFactory::Canvas("GameUI", 20);
  BuildLevelEndScreens(canvas->transform());
  BuildChallengeEnd(canvas->transform());
}
