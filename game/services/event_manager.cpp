#include "game/services/event_manager.h"

#include "platform/vendors/game_analytics/game_analytics.h"

namespace Halvork {

namespace {

using platform::vendors::ProgressionStatus;

constexpr const char* kLevelName = "level_";
constexpr const char* kAchievementLevelName = "achievement_level_";
constexpr const char* kGiftBoxLevelName = "gift_box_level_";

void SendProgression(ProgressionStatus status, const char* prefix, int level) {
  platform::vendors::ProgressionEvent event;
  event.status = status;
  event.progression01 = prefix + std::to_string(level);
  platform::vendors::GameAnalytics::Current().SendProgressionEvent(event);
}

}  // namespace

void EventManager::LevelStartEvent(int level) { SendProgression(ProgressionStatus::Start, kLevelName, level); }
void EventManager::LevelCompleteEvent(int level) { SendProgression(ProgressionStatus::Complete, kLevelName, level); }
void EventManager::LevelFailEvent(int level) { SendProgression(ProgressionStatus::Fail, kLevelName, level); }

void EventManager::AchievementLevelStart(int level, int /*score*/) {
  SendProgression(ProgressionStatus::Start, kAchievementLevelName, level);
}
void EventManager::AchievementLevelComplete(int level, int /*score*/) {
  SendProgression(ProgressionStatus::Complete, kAchievementLevelName, level);
}

void EventManager::GiftBoxLevelStart(int level) { SendProgression(ProgressionStatus::Start, kGiftBoxLevelName, level); }
void EventManager::GiftBoxLevelFail(int level) { SendProgression(ProgressionStatus::Fail, kGiftBoxLevelName, level); }
void EventManager::GiftBoxLevelComplete(int level) {
  SendProgression(ProgressionStatus::Complete, kGiftBoxLevelName, level);
}

}  // namespace Halvork
