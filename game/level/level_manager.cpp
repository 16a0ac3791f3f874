/*
 * Decides which level is played and when it starts and ends. Awake claims the single instance and
 * picks `level`; Start waits a frame before telling GamePlayManager to begin; StartTime later
 * releases the bonus countdown, which Update runs down until it ends the level. A running
 * challenge takes precedence: ActiveLevel then answers the challenge's level when one is set,
 * while `level` keeps the normal choice.
 */
#include "game/level/level_manager.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/core/time.h"
#include "game/challenge/achievement_manager.h"
#include "game/level/game_play_manager.h"
#include "game/money/money_manager.h"
#include "game/player/data_manager.h"
#include "game/tools/instance_claim.h"

namespace {
bool ChallengeRuns() { return AchievementManager::Instance && AchievementManager::Instance->isAchievementLevel; }
}  // namespace

void LevelManager::Awake() {
  // A failed claim stops here, so such a copy neither picks a level nor writes the test counter.
  if (!FeskTools::ClaimInstance(Instance, this, this)) return;
  Initialize();
}

int LevelManager::LevelIndexFor(int counter, int levelCount) {
  if (levelCount < 3) throw std::invalid_argument("the levels wrap only with 3 or more; there are " + std::to_string(levelCount));
  const int n = levelCount;
  const int l = std::max(0, counter);
  if (l < n) return l;
  // With six levels, counters 6 and 7 play 6 % 4 = 2 and 7 % 4 = 3; from 8 on the cycle is 8 % 4 +
  // 2 = 2, then 3, 4, 5 and 2 again.
  if (l <= n + 1) return l % (n - 2);
  return l % (n - 2) + 2;
}

std::optional<LevelManager::PendingGiftBox> LevelManager::FindPendingGiftBox(const std::vector<const GiftBox*>& boxes) {
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    if (const Level* pending = boxes[i] ? boxes[i]->PendingLevel() : nullptr) {
      return PendingGiftBox{static_cast<int>(i), pending};
    }
  }
  return std::nullopt;
}

void LevelManager::Initialize() {
  if (isTest) DataManager::SetCurrentLevel(testLevelIndex);
  const int index = LevelIndexFor(DataManager::CurrentLevel(), static_cast<int>(Levels.size()));
  level = Levels[static_cast<std::size_t>(index)];
  isGiftBoxLevel = false;
  // `level` already holds the normal choice here; a challenge keeps it in the background and skips
  // pending gift boxes.
  if (ChallengeRuns()) return;
  if (const auto box = FindPendingGiftBox(GiftBoxes)) {
    level = box->level;
    giftBoxIndex = box->index;
    isGiftBoxLevel = true;
  }
}

const Level* LevelManager::ActiveLevel() const {
  if (ChallengeRuns() && AchievementManager::Instance->ActiveAchievementLevel) {
    return AchievementManager::Instance->ActiveAchievementLevel;
  }
  return level;
}

void LevelManager::Start() { StartCoroutine(StartLevelNextFrame()); }

engine::Coroutine LevelManager::StartLevelNextFrame() {
  co_await engine::NextFrame();
  if (GamePlayManager::Instance) GamePlayManager::Instance->GameStarted();
}

void LevelManager::StartTime() {
  // The level being played decides: a challenge's own settings, not those of the normal
  // level that waits behind it.
  const Level* played = ActiveLevel();
  if (!played) return;
  bonusLevelTime = played->bonusLevelTimer;
  if (played->isBonusLevel) bonusTimeLock = false;
}

void LevelManager::Update() {
  if (bonusTimeLock) return;
  bonusLevelTime -= engine::Time::deltaTime();
  if (bonusLevelTime > 0) return;
  // Locked before the level is ended, so one countdown ends it once; StartTime has to release it
  // again.
  bonusTimeLock = true;
  if (const Level* played = ActiveLevel()) bonusLevelTime = played->bonusLevelTimer;
  // A level ends as every won level does, through the table's end sequence, which leads on to
  // the end screens; a challenge's end is its own.
  if (!ChallengeRuns() && MoneyManager::Instance) {
    MoneyManager::Instance->CompleteEndGame();
  } else if (GamePlayManager::Instance) {
    GamePlayManager::Instance->LevelCompleted();
  }
}

void LevelManager::UpdateGiftBoxLevel() {
  if (giftBoxIndex < 0 || static_cast<std::size_t>(giftBoxIndex) >= GiftBoxes.size()) return;
  const GiftBox& box = *GiftBoxes[static_cast<std::size_t>(giftBoxIndex)];
  // From index 0, the first win stores 1 and the second stores 2, which marks the box done; in a
  // box with a single level, 1 already does.
  const int next = box.giftBoxLevelIndex() + 1;
  box.SetGiftBoxLevelIndex(next);
  // Two levels are played; a box with fewer is done when its list runs out.
  if (next > 1 || static_cast<std::size_t>(next) >= box.giftBoxLevels.size()) box.SetIsLevelsDone(true);
}
