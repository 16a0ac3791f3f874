/*
 * Schedules pickups with a coroutine: ActivateFlyingRewards starts a wait, and WaitForNext then
 * creates a random entry of the level's list under this object. A pickup that flies by untapped
 * calls ActivateFlyingRewards again, which keeps the chain going. Start chooses between this chain
 * and the tutorial pickup, and the closing of the basket lids switches the whole object off.
 */
#include "game/screens/flying_reward_ui.h"

#include "engine/core/random.h"
#include "game/baskets/bucket_manager.h"
#include "game/challenge/achievement_manager.h"
#include "game/level/game_play_manager.h"
#include "game/level/game_state.h"
#include "game/level/level.h"
#include "game/level/level_manager.h"
#include "game/money/money_spawner.h"

const Level* FlyingRewardUI::PlayedLevel() {
  return LevelManager::Instance ? LevelManager::Instance->ActiveLevel() : nullptr;
}

bool FlyingRewardUI::HasFlyingRewards(const Level* level) {
  return level && level->isFlyingReward && !level->flyingRewardList.empty();
}

void FlyingRewardUI::Start() {
  const engine::Ref<FlyingRewardUI> self = this;
  // On the tutorial level the timed chain is not started here, even if that level lists pickups of
  // its own.
  if (WonLevelCount() == kTutorialLevel && !AchievementManager::Running()) {
    if (MoneySpawner::Instance) {
      moneyDown_ = MoneySpawner::Instance->MoneyEndEvent.Subscribe([self] {
        if (self) self->ActivateTutorialCashRain();
      });
    }
  } else if (HasFlyingRewards(PlayedLevel())) {
    ActivateFlyingRewards();
  }
  if (BucketManager::Instance) {
    lidsClosed_ = BucketManager::Instance->AllBucketLidsClosedEvent.Subscribe([self] {
      if (self) self->EndFlyingRewards();
    });
  }
}

void FlyingRewardUI::ActivateFlyingRewards() {
  const Level* level = PlayedLevel();
  if (HasFlyingRewards(level)) StartCoroutine(WaitForNext(level->flyingRewardActivatingTime));
}

engine::Coroutine FlyingRewardUI::WaitForNext(float seconds) {
  co_await engine::WaitForSeconds(seconds);
  // Looked up again after the wait, since the active level may have changed or gone in the
  // meantime.
  const Level* level = PlayedLevel();
  if (!HasFlyingRewards(level)) co_return;
  const auto& list = level->flyingRewardList;
  // The upper bound is left out: a list of 3 gives an index from 0 to 2. HasFlyingRewards has
  // already ruled out an empty list.
  const auto& entry = list[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(list.size())))];
  if (engine::GameObject* pickup = engine::Instantiate(entry.objectUI, transform())) {
    flyingRewardObjects.emplace_back(pickup);
    isFlyingRewardActive = true;
  }
}

void FlyingRewardUI::ActivateTutorialCashRain() {
  if (engine::GameObject* pickup = engine::Instantiate(FlyingRewardTutorialTemplate, transform())) {
    flyingRewardObjects.emplace_back(pickup);
  }
  if (GamePlayManager::Instance) GamePlayManager::Instance->ChangeGameState(GameState::start);
}

void FlyingRewardUI::CloseAllFlyingRewards() {
  for (const auto& pickup : flyingRewardObjects) {
    // Entries are not taken out of the list, so it can still hold pickups that have gone.
    if (pickup) pickup->SetActive(false);
  }
  isFlyingRewardActive = false;
  // One wait at a time: a wait already running would bring a second pickup.
  StopAllCoroutines();
  ActivateFlyingRewards();
}

void FlyingRewardUI::EndFlyingRewards() { gameObject()->SetActive(false); }
