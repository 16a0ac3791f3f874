#pragma once

#include <string>

#include "framework/firebase/analytics_parameters.h"

namespace Halvork {

// The game's analytics events. Each operation sends one event with integer parameters to the
// framework's analytics service, when there is one, then one GameAnalytics progression event
// named after the level ("level_7").
class EventManager {
 public:
  using Parameters = Tessarin::Firebase::AnalyticsParameters;

  // Sends the event of a normal level's start, completion or failure with its number; an analytics
  // failure is logged and the game goes on.
  static void LevelStartEvent(int level);
  static void LevelCompleteEvent(int level);
  static void LevelFailEvent(int level);
  // Sends the event of a challenge's start or completion with its number and score.
  static void AchievementLevelStart(int level, int score);
  static void AchievementLevelComplete(int level, int score);
  // Sends the event of a gift-box level's start, failure or completion with its number.
  static void GiftBoxLevelStart(int level);
  static void GiftBoxLevelFail(int level);
  static void GiftBoxLevelComplete(int level);

  // To the framework's analytics service, looked up at each call; nothing when there is none.
  static void SendEvent(const std::string& name, const Parameters& parameters);
};

}  // namespace Halvork
