#pragma once

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/challenge/achievement_level.h"

// One challenge level's card in the list: its best stars, locked or not, and the play button
// that spends a heart.
class UIAchievementLevel : public engine::Behaviour {
 public:
  const AchievementLevel* achievementLevel = nullptr;
  engine::Ref<engine::GameObject> UnlockGroup;
  engine::Ref<engine::GameObject> LockGroup;
  std::vector<engine::Ref<engine::GameObject>> Stars;
  engine::Ref<engine::Text> levelTxt;
  engine::Ref<engine::Text> reachLevelText;
  engine::Ref<engine::Button> PlayButton;

  // Shows `level` as a card: its stars, and locked or playable; null leaves it empty.
  void Initialize(const AchievementLevel* level);
  // With no heart left the extra-heart offer opens; else a heart is spent and the challenge
  // starts. A locked level does nothing.
  void OnPlayButtonClick();
};
