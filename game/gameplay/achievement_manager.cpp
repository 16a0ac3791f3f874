/*
 * Carries a challenge from its start, through the scene load, to its score. Starting one stores
 * the level and its moves and loads the game; the star count is read from that state, and closing
 * the challenge records the result.
 */
#include "game/gameplay/achievement_manager.h"

#include <stdexcept>

#include "engine/core/lifetime.h"
#include "game/gameplay/game_play_manager.h"
#include "game/tools/instance_claim.h"

void AchievementManager::Awake() {
  if (!FeskTools::ClaimInstance(Instance, this, this)) return;
  engine::DontDestroyOnLoad(gameObject());
}

// The state is set before the load, because the loaded scene reads it to know that it plays a
// challenge.
void AchievementManager::ActivateAchievementLevel(const AchievementLevel* level) {
  if (!level) throw std::invalid_argument("ActivateAchievementLevel needs a challenge level");
  isAchievementLevel = true;
  ActiveAchievementLevel = level;
  moveCount = level->moveNumber;
  GamePlayManager::LoadGame();
}

int AchievementManager::GetStarCount() const {
  if (!ActiveAchievementLevel) return 0;
  const StarRange& range = ActiveAchievementLevel->starRange;
  // Without an installed counter the no-change mode counts 0 baskets.
  const int value = ActiveAchievementLevel->gameMode == GameMode::noChange
                        ? (purchasedBucketCount ? purchasedBucketCount() : 0)
                        : moveCount;
  // Checked from the highest down, so the first threshold met wins: with thresholds of 2, 5 and 9,
  // a value of 6 gives 2 stars.
  if (value >= range.minFor3x) return 3;
  if (value >= range.minFor2x) return 2;
  if (value >= range.minFor1x) return 1;
  return 0;
}

// A worse or equal result leaves the stored best alone. The active level stays set after the flag
// clears.
void AchievementManager::UpdateActiveAchiementLevel(int starCount) {
  isAchievementLevel = false;
  if (ActiveAchievementLevel && starCount > ActiveAchievementLevel->StarProgress()) {
    ActiveAchievementLevel->SetStarProgress(starCount);
  }
}
