/*
 * Gives a challenge its unlock rule, its saved progress and the list of its data fields. Progress
 * is kept in DataManager under achievementLevelName, so a renamed challenge starts afresh and two
 * with one name share it.
 */
#include "game/challenge/achievement_level.h"

#include "game/level/game_state.h"
#include "game/player/data_manager.h"
#include "game/player/stored_keys.h"

// A new mode needs its pair here and a larger array size.
std::array<engine::EnumName<GameMode>, 2> EnumNames(GameMode) {
  return {{{"move", GameMode::move}, {"noChange", GameMode::noChange}}};
}

void StarRange::DeclareFields(engine::DataFields<StarRange>& fields) {
  fields.Add("minFor3x", &StarRange::minFor3x).Add("minFor2x", &StarRange::minFor2x).Add("minFor1x", &StarRange::minFor1x);
}

// Reaching the count is enough: with the default of 3, two wins keep the challenge locked and the
// third opens it.
bool AchievementLevel::IsUnlock() const { return WonLevelCount() >= unlockLevelCount; }

int AchievementLevel::StarProgress() const {
  return DataManager::GetInt(DataManager::AssetKey(StoredKeys::StarProgressKey, achievementLevelName), 0);
}
void AchievementLevel::SetStarProgress(int value) const {
  DataManager::SetInt(DataManager::AssetKey(StoredKeys::StarProgressKey, achievementLevelName), value);
}
bool AchievementLevel::IsFirst() const {
  // Reads true until SetIsFirst(false) is stored, so a new challenge counts as first.
  return DataManager::GetFlag(DataManager::AssetKey(StoredKeys::IsFirstKey, achievementLevelName), true);
}
void AchievementLevel::SetIsFirst(bool value) const {
  DataManager::SetFlag(DataManager::AssetKey(StoredKeys::IsFirstKey, achievementLevelName), value);
}

void AchievementLevel::DeclareFields(engine::DataFields<AchievementLevel>& fields) {
  DeclareLevelFields(fields);
  // An empty itemPrices, the default, makes ItemManager::SetBucket() keep the catalogue prices.
  fields.Add("LevelNo", &AchievementLevel::LevelNo, 0)
      .Add("achievementLevelName", &AchievementLevel::achievementLevelName)
      .Add("unlockLevelCount", &AchievementLevel::unlockLevelCount, 3)
      .Add("gameMode", &AchievementLevel::gameMode, GameMode::move)
      .Add("starRange", &AchievementLevel::starRange)
      .Add("starRewardValue", &AchievementLevel::starRewardValue)
      .Add("moveNumber", &AchievementLevel::moveNumber, 0)
      .Add("itemPrices", &AchievementLevel::itemPrices, {});
}
