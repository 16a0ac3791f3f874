#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

class LevelBarUI;
class GamePlayAchievementNoChange;

// The in-level HUD: restart and home buttons, the three-level bar and, on a challenge level,
// the counter of its mode (moves left, or baskets bought).
class UIGamePlay : public engine::Behaviour {
 public:
  engine::Ref<LevelBarUI> levelBarUI;
  engine::Ref<engine::GameObject> achivementLevelMoveUI;
  engine::Ref<engine::GameObject> achivementLevelNoChangeUI;
  engine::Ref<engine::Text> moveTxt;
  engine::Ref<engine::Text> boughCountTxt;
  engine::Ref<engine::RectTransform> ResetButtonTransform;
  engine::Ref<engine::RectTransform> HomeButtonTransform;
  // The no-change challenge's time and stars, inside `achivementLevelNoChangeUI`.
  engine::Ref<::GamePlayAchievementNoChange> GamePlayAchievementNoChange;

  // Shows the challenge counters of the challenge being played, or hides them outside a challenge.
  void AchievementLevelCheck();
  // Shows a challenge's moves left.
  void UpdateMoveCount();
  // Shows a no-change challenge's baskets bought and fills its stars; outside a challenge does
  // nothing.
  void UpdateBoughtCount();
  // Shows an interstitial and plays the level again.
  void RestartButton();
  // Shows an interstitial and goes home, the level left (a challenge counts as ended).
  void HomeButton();

  void Start() override;
};
