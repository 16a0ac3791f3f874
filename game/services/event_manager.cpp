/*
 * Reports level starts, completions and failures twice: as a named analytics event with integer
 * parameters, then as a GameAnalytics progression event. The level operations choose an event
 * name, a LevelKind and a status, and Send builds both forms from them. No state is kept between
 * calls and the order of calls is not checked, so a completion without a start is sent as it
 * comes.
 */
#include "game/services/event_manager.h"

#include <exception>
#include <optional>

#include "engine/core/debug.h"
#include "framework/firebase/i_firebase_service.h"
#include "game/services/running_service.h"
#include "platform/vendors/game_analytics/game_analytics.h"

namespace Halvork {

namespace {

using platform::vendors::ProgressionStatus;

// The level's parameter of an analytics event and the prefix of its progression name.
struct LevelKind {
  // Both pointers refer to string literals, so a LevelKind can be copied freely and owns nothing.
  const char* idParameter;
  const char* progressionPrefix;
};

constexpr LevelKind kLevel{"level_id", "level_"};
constexpr LevelKind kAchievementLevel{"achievement_level_id", "achievement_level_"};
constexpr LevelKind kGiftBoxLevel{"gift_box_level_id", "gift_box_level_"};
constexpr const char* kScoreParameter = "score";
constexpr const char* kSendFailedError = "EventManager: analytics could not send ";

// Sends both forms of one level event. The LevelKind keeps them consistent: for kGiftBoxLevel and
// level 3 the analytics event carries gift_box_level_id = 3 and the progression is named
// "gift_box_level_3".
void Send(const char* eventName, const LevelKind& kind, ProgressionStatus status, int level,
          std::optional<int> score = std::nullopt) {
  EventManager::Parameters parameters{{kind.idParameter, level}};
  // A level kind without a score leaves the parameter out altogether, so a score of 0 stays
  // distinct from no score.
  if (score) parameters.emplace_back(kScoreParameter, *score);
  EventManager::SendEvent(eventName, parameters);

  platform::vendors::ProgressionEvent progression;
  progression.status = status;
  // The number is appended directly, which is why each prefix ends in an underscore.
  progression.progression01 = kind.progressionPrefix + std::to_string(level);
  platform::vendors::GameAnalytics::Current().SendProgressionEvent(progression);
}

}  // namespace

void EventManager::SendEvent(const std::string& name, const Parameters& parameters) {
  const auto analytics = RunningService<Tessarin::Firebase::IFirebaseService>();
  // A missing service ends only this half of the report; Send still goes on to the progression
  // event.
  if (!analytics) return;
  // An analytics failure never stops the game's flow, nor the GameAnalytics event after it.
  try {
    analytics->LogEvent(name, parameters);
  } catch (const std::exception& error) {
    engine::Debug::LogError(std::string(kSendFailedError) + name + ": " + error.what());
  }
}

void EventManager::LevelStartEvent(int level) { Send("level_start", kLevel, ProgressionStatus::Start, level); }
void EventManager::LevelCompleteEvent(int level) {
  Send("level_complete", kLevel, ProgressionStatus::Complete, level);
}
void EventManager::LevelFailEvent(int level) { Send("level_fail", kLevel, ProgressionStatus::Fail, level); }

// The score travels in the analytics event only; the progression event has the same shape as for
// levels without one.
void EventManager::AchievementLevelStart(int level, int score) {
  Send("achievement_level_start", kAchievementLevel, ProgressionStatus::Start, level, score);
}
void EventManager::AchievementLevelComplete(int level, int score) {
  Send("achievement_level_complete", kAchievementLevel, ProgressionStatus::Complete, level, score);
}

void EventManager::GiftBoxLevelStart(int level) {
  Send("gift_box_level_start", kGiftBoxLevel, ProgressionStatus::Start, level);
}
void EventManager::GiftBoxLevelFail(int level) {
  Send("gift_box_level_fail", kGiftBoxLevel, ProgressionStatus::Fail, level);
}
void EventManager::GiftBoxLevelComplete(int level) {
  Send("gift_box_level_complete", kGiftBoxLevel, ProgressionStatus::Complete, level);
}

}  // namespace Halvork
