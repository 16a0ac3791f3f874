/*
 * A chosen challenge is stored with a raised flag before the game scene loads, and the code that
 * runs there reads both back through the static lookups. The last move, the timer's coroutine and
 * the basket check each end play through CompleteChallenge, where ended_ lets just the first of
 * them through. ActivateAchievementLevel and StartSession lower that latch again. The level
 * pointer stays set after the challenge is over, so the flag is what tells whether one is in play.
 */
#include "game/challenge/achievement_manager.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/clock.h"
#include "engine/core/lifetime.h"
#include "game/baskets/bucket.h"
#include "game/baskets/bucket_manager.h"
#include "game/baskets/item_manager.h"
#include "game/level/game_play_manager.h"
#include "game/level/level_hooks.h"
#include "game/tools/instance_claim.h"

void AchievementManager::Awake() {
  if (!FeskTools::ClaimInstance(Instance, this, this)) return;
  engine::DontDestroyOnLoad(gameObject());
}

void AchievementManager::ActivateAchievementLevel(const AchievementLevel* level) {
  if (!level) throw std::invalid_argument("ActivateAchievementLevel needs a challenge level");
  isAchievementLevel = true;
  ActiveAchievementLevel = level;
  isCounting = false;
  ended_ = false;
  moveCount = level->moveNumber;
  // Comes last, so the scene being loaded finds the challenge and its counters already set.
  GamePlayManager::LoadGame();
}

int AchievementManager::GetStarCount() const {
  if (!ActiveAchievementLevel) return 0;
  const StarRange& range = ActiveAchievementLevel->starRange;
  // An empty purchasedBucketCount counts as zero; calling it unset would throw
  // std::bad_function_call.
  const int value = ActiveAchievementLevel->gameMode == GameMode::noChange
                        ? (purchasedBucketCount ? purchasedBucketCount() : 0)
                        : moveCount;
  // The highest threshold is tried first. With minimums 10, 5 and 1, a value of 7 fails the first,
  // passes the second and gives two stars.
  if (value >= range.minFor3x) return 3;
  if (value >= range.minFor2x) return 2;
  if (value >= range.minFor1x) return 1;
  return 0;
}

void AchievementManager::UpdateActiveAchiementLevel(int starCount) {
  isAchievementLevel = false;
  // A worse or equal result writes nothing, so the stored best never falls here.
  if (ActiveAchievementLevel && starCount > ActiveAchievementLevel->StarProgress()) {
    ActiveAchievementLevel->SetStarProgress(starCount);
  }
}

AchievementManager* AchievementManager::Running() {
  AchievementManager* manager = Instance.get();
  return manager && manager->isAchievementLevel && manager->ActiveAchievementLevel ? manager : nullptr;
}

const AchievementLevel* AchievementManager::Playing(GameMode mode) {
  const AchievementManager* manager = Running();
  return manager && manager->ActiveAchievementLevel->gameMode == mode ? manager->ActiveAchievementLevel : nullptr;
}

void AchievementManager::StartSession() {
  if (!ActiveAchievementLevel) return;
  moveCount = ActiveAchievementLevel->moveNumber;
  isCounting = false;
  ended_ = false;
}

void AchievementManager::StartCountDown() {
  if (!isAchievementLevel) return;
  // The end is kept as a point in time instead of being counted down by frames, so a slow or
  // paused frame doesn't stretch the timer.
  gameTime = engine::Clock::Current()->UtcNow() +
             std::chrono::duration_cast<std::chrono::system_clock::duration>(std::chrono::duration<float>(AchievementGameTime));
  isCounting = true;
}

void AchievementManager::Update() {
  if (!isCounting) return;
  const auto now = engine::Clock::Current()->UtcNow();
  // Sent before the expiry test, so the last call can carry a zero or negative duration.
  OnCounterUpdate.Invoke(gameTime - now);
  if (gameTime > now) return;
  // Cleared before the coroutine starts; otherwise each frame of the delay would start another
  // one.
  isCounting = false;
  StartCoroutine(CompleteAfterTimer());
}

engine::Coroutine AchievementManager::CompleteAfterTimer() {
  const engine::Ref<GamePlayManager> level = GamePlayManager::Instance;
  co_await engine::WaitForSeconds(kTimerEndDelaySeconds);
  // The level the timer ran in, not one loaded since.
  if (level && level == GamePlayManager::Instance && isAchievementLevel) CompleteChallenge();
}

void AchievementManager::UpdateMoveCount() {
  if (ended_) return;
  // With one move left this reaches 0, the counter is redrawn, and then the challenge ends.
  --moveCount;
  LevelHooks::Current().hud.refreshMoveCounter();
  if (moveCount <= 0) CompleteChallenge();
}

void AchievementManager::CompleteChallenge() {
  if (ended_) return;
  // Set before LevelCompleted runs, so a call back into this method from there returns at once.
  ended_ = true;
  if (GamePlayManager::Instance) GamePlayManager::Instance->LevelCompleted();
  isCounting = false;
}

void AchievementManager::CheckEndAchievementGame() {
  if (ended_ || !ActiveAchievementLevel) return;
  const BucketManager* row = BucketManager::Instance.get();
  const int bought = row ? row->PurchasedBucketCount : 0;
  if (bought == ActiveAchievementLevel->starRange.minFor3x) {
    CompleteChallenge();
    return;
  }
  // One basket still to buy keeps the challenge going; empty slots are skipped, and without a row
  // nothing counts as unbought.
  bool unbought = false;
  if (row) {
    for (const auto& bucket : row->BucketList) unbought = unbought || (bucket && !bucket->isPurchased);
  }
  // Waiting replacements count in the no-change mode alone; in the move mode the baskets on the
  // table decide.
  const bool replacementsLeft = ActiveAchievementLevel->gameMode == GameMode::noChange && ItemManager::Instance &&
                                ItemManager::Instance->HasNoChangeCandidates();
  if (!unbought && !replacementsLeft) CompleteChallenge();
}

bool AchievementManager::HasUnplayedAchievementLevel() const {
  return std::ranges::any_of(AchievementLevels, [](const AchievementLevel* level) {
    return level && level->IsUnlock() && level->IsFirst();
  });
}

void AchievementManager::CheckUnPlayedAchievementLevel() {
  const auto& show = LevelHooks::Current().showChallengeMark;
  show(false);
  if (HasUnplayedAchievementLevel()) show(true);
}
