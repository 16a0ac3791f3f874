#pragma once

#include <array>
#include <string>
#include <vector>

#include "game/level/level.h"

// How a challenge level is played: every piece in or out of a basket spends a move, or baskets
// give no change and are replaced one by one.
enum class GameMode { move = 0, noChange = 1 };

std::array<engine::EnumName<GameMode>, 2> EnumNames(GameMode);

// The least moves left (or baskets bought) that earn three, two and one stars.
struct StarRange {
  int minFor3x = 0;
  int minFor2x = 0;
  int minFor1x = 0;
  static void DeclareFields(engine::DataFields<StarRange>& fields);
};

// A challenge level, played from the home screen's challenge list at the cost of a heart.
class AchievementLevel : public Level {
 public:
  // Sent with the challenge's analytics events.
  int LevelNo = 0;
  // The suffix of its stored values.
  std::string achievementLevelName;
  // The won-level count that unlocks it.
  int unlockLevelCount = 3;
  GameMode gameMode = GameMode::move;
  StarRange starRange;
  // The money reward for one, two and three stars.
  std::vector<float> starRewardValue;
  int moveNumber = 0;
  // The prices given out in turn in the no-change mode.
  std::vector<float> itemPrices;

  // Unlocked once the won-level count reaches `unlockLevelCount`.
  bool IsUnlock() const;
  // The best star count reached.
  int StarProgress() const;
  void SetStarProgress(int value) const;
  // Not played yet.
  bool IsFirst() const;
  void SetIsFirst(bool value) const;

  // The fields its data file is read with (a level's, then the challenge's own).
  static void DeclareFields(engine::DataFields<AchievementLevel>& fields);
};
