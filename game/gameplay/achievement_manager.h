#pragma once

#include <functional>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "game/gameplay/achievement_level.h"

// Remembers the challenge level being played across the scene load, counts its moves and
// scores it. App-wide: the first one persists, a later one removes itself.
class AchievementManager : public engine::Behaviour {
 public:
  static inline engine::Ref<AchievementManager> Instance;

  // Every challenge level, in list order.
  std::vector<const AchievementLevel*> AchievementLevels;
  // The challenge being played.
  const AchievementLevel* ActiveAchievementLevel = nullptr;
  bool isAchievementLevel = false;
  // Moves left in the move mode.
  int moveCount = 0;
  // Baskets bought in the level, for the no-change mode's stars; the basket row installs its
  // count. With no basket row nothing has been bought.
  std::function<int()> purchasedBucketCount;

  // Starts the challenge: the game scene is loaded and plays it.
  void ActivateAchievementLevel(const AchievementLevel* level);
  // 0 to 3 stars from the moves left (move mode) or the baskets bought (no-change mode).
  int GetStarCount() const;
  // The challenge is over: the flag clears and the level's best rises to `starCount`.
  void UpdateActiveAchiementLevel(int starCount);

  void Awake() override;
};
