#pragma once

#include <string>

namespace Halvork {

// The game's analytics events. Each one goes to GameAnalytics as a progression event named
// after the level. The Firebase event that goes with each (its name and integer parameters)
// is sent by the framework half, which comes with the studio's service layer.
class EventManager {
 public:
  static void LevelStartEvent(int level);
  static void LevelCompleteEvent(int level);
  static void LevelFailEvent(int level);
  static void AchievementLevelStart(int level, int score);
  static void AchievementLevelComplete(int level, int score);
  static void GiftBoxLevelStart(int level);
  static void GiftBoxLevelFail(int level);
  static void GiftBoxLevelComplete(int level);
};

}  // namespace Halvork
