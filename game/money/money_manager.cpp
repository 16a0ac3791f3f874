/*
 * Keeps the lists of loose money and pickups on the table and runs the timed sequences that follow
 * a purchase, a won level, a piggy payout or a possible defeat. A purchase goes out to the spawner
 * through SpawnChangeMoney and comes back through DealChangeMoney, whose coroutine throws the
 * change, books the purchase and then lets a running challenge decide, ends the level or checks
 * for defeat. changeSequences_ and the spawner's isSpawning hold back the fail check, and
 * OnMoneyArrived runs it later. The coroutines walk copies of the lists, because the lists can
 * change while they wait.
 */
#include "game/money/money_manager.h"

#include <algorithm>

#include "engine/physics/rigidbody.h"
#include "game/baskets/bucket.h"
#include "game/baskets/bucket_manager.h"
#include "game/baskets/item_manager.h"
#include "game/challenge/achievement_manager.h"
#include "game/device/haptic_manager.h"
#include "game/level/game_play_manager.h"
#include "game/level/level_hooks.h"
#include "game/money/calculator.h"
#include "game/money/money.h"
#include "game/money/money_area.h"
#include "game/money/money_spawner.h"
#include "game/money/reward.h"
#include "game/movement/ballistic.h"

namespace {
constexpr float kPiggyDownSeconds = 1.5f;
constexpr float kFullnessDelaySeconds = 2;
constexpr float kMoneyPanelDelaySeconds = 1.5f;
constexpr float kCollectStartSeconds = 1.5f;
constexpr float kCollectStepSeconds = 0.1f;
constexpr float kRankingDelaySeconds = 1;
constexpr float kFailPanelDelaySeconds = 2;

// A null piece or one already listed leaves the list as it is, so a piece is not counted twice
// when the list is summed.
template <class T>
void Append(std::vector<engine::Ref<T>>& list, T* piece) {
  if (!piece) return;
  if (std::find(list.begin(), list.end(), engine::Ref<T>(piece)) == list.end()) list.push_back(piece);
}

template <class T>
void Erase(std::vector<engine::Ref<T>>& list, T* piece) {
  if (piece) std::erase(list, engine::Ref<T>(piece));
}

// A reference whose object is gone tests false; left in place, it would keep the list from
// counting as empty.
template <class T>
void Prune(std::vector<engine::Ref<T>>& list) {
  std::erase_if(list, [](const engine::Ref<T>& piece) { return !piece; });
}

GamePlayManager* GamePlay() { return GamePlayManager::Instance.get(); }

// The callable is taken by value, so it lives in the coroutine's frame until the wait is over.
engine::Coroutine CallAfter(float seconds, std::function<void()> call) {
  co_await engine::WaitForSeconds(seconds);
  if (call) call();
}
}  // namespace

void MoneyManager::Awake() {
  if (!Instance) Instance = this;
}

void MoneyManager::Start() {
  if (!ms) ms = MoneySpawner::Instance;
}

void MoneyManager::AddEndMoney(Money* money) { Append(endMoneys, money); }
void MoneyManager::RemoveEndMoney(Money* money) { Erase(endMoneys, money); }
void MoneyManager::AddEndReward(Reward* reward) { Append(endRewards, reward); }
void MoneyManager::RemoveEndReward(Reward* reward) { Erase(endRewards, reward); }

void MoneyManager::PruneLists() {
  Prune(spawnedStartMoneys);
  Prune(endMoneys);
  Prune(endRewards);
}

bool MoneyManager::HasLooseMoney() {
  Prune(endMoneys);
  return !endMoneys.empty();
}

// A top value of 40 asks for 40, or for 226.5 in a cryptoToItem game; without an item manager the
// sum starts from 0.
void MoneyManager::SpawnStartMoney() {
  if (!ms) return;
  float target = ItemManager::Instance ? ItemManager::Instance->topValue : 0.0f;
  if (GamePlay() && GamePlay()->gameType == GameType::cryptoToItem) target += kCryptoTargetBonus;
  ms->StartMoneySpawn(target);
}

void MoneyManager::SpawnChangeMoney(float itemCost, float payedValue, engine::Transform* spawnArea,
                                    MoneyBase* lastAddedMoney, Bucket* bucket) {
  // Leaving has to come before the counter is raised: DealChange is what lowers it, and no deal
  // would follow from here.
  if (!ms || !bucket) return;
  const bool noChange = AchievementManager::Playing(GameMode::noChange) != nullptr;
  // A payment within half a cent under the price counts as paid; it owes no change.
  const float change = noChange ? 0.0f : std::max(0.0f, Calculator::CalculateDifference(payedValue, itemCost));
  // From here until the change has been thrown, the table is waiting for money.
  ++changeSequences_;
  // A change of 0 takes the same way, because the purchase itself is booked at the end of
  // DealChange.
  ms->ChangeMoneySpawner(change, spawnArea, lastAddedMoney, bucket);
}

void MoneyManager::DealChangeMoney(Bucket& bucket) { StartCoroutine(DealChange(&bucket)); }

engine::Coroutine MoneyManager::DealChange(engine::Ref<Bucket> bucket) {
  const std::vector<engine::Ref<engine::GameObject>> pieces =
      bucket ? bucket->spawnedChangeMoneys : std::vector<engine::Ref<engine::GameObject>>{};
  const MoneyArea* area = MoneyArea::Instance.get();
  for (const auto& piece : pieces) {
    if (!piece) continue;
    if (auto* body = piece->GetComponent<engine::Rigidbody>()) {
      // The spawner's run made the stacked pieces kinematic; they have to be dynamic again for the
      // throw.
      body->SetIsKinematic(false);
      if (area && area->moneyAreaMiddle) {
        Ballistic::Throw(*body, piece->transform()->position(), area->moneyAreaMiddle->position(), kThrowAngle);
      }
    }
    // The piece has been on the ignore-raycast layer since it was stacked and becomes pickable as
    // it is thrown.
    piece->SetLayer(MoneyBase::kPickableLayer);
    co_await engine::WaitForSeconds(kDealStepSeconds);
  }
  if (bucket) bucket->spawnedChangeMoneys.clear();
  if (BucketManager::Instance) BucketManager::Instance->PurchaseBucket();
  // Play goes on after a purchase, but a decided level stays decided.
  if (GamePlay() && GamePlay()->gameState != GameState::end) GamePlay()->gameState = GameState::idle;
  // Lowered before the checks below, since CheckFailGame would otherwise find this very change in
  // progress and only postpone itself.
  --changeSequences_;
  if (AchievementManager* challenge = AchievementManager::Running()) {
    challenge->CheckEndAchievementGame();
  } else if (BucketManager::Instance && BucketManager::Instance->IsAllPurchased) {
    CompleteEndGame();
  } else {
    // An exact payment deals nothing: with the table empty and a basket unpaid, no count down
    // would ever come to decide the level.
    CheckFailGame();
    // CheckFailGame has just run or marked itself as pending, so OnMoneyArrived has nothing to add
    // here.
    co_return;
  }
  OnMoneyArrived();
}

void MoneyManager::CompleteEndGame() {
  GamePlayManager* gamePlay = GamePlay();
  if (!gamePlay || gamePlay->gameState == GameState::end) return;
  LevelHooks& hooks = LevelHooks::Current();
  hooks.tutorial.hide();
  hooks.hud.hide();
  endMoneyValue = 0;
  gamePlay->LevelCompleted();
  if (ItemManager::Instance && ItemManager::Instance->IsVip) {
    VipBucketEndEvent.Invoke();
  } else {
    PipeEndGame();
  }
}

void MoneyManager::PipeEndGame() {
  // Without a piggy bank (an error of the scene, logged) the won level's table sequence ends here.
  if (!LevelHooks::Current().piggyBank.enterPoint.CheckFilled()) return;
  StartCoroutine(PipeEnd());
}

engine::Coroutine MoneyManager::PipeEnd() {
  const LevelHooks::PiggyBank& piggy = LevelHooks::Current().piggyBank;
  piggy.getDown();
  co_await engine::WaitForSeconds(kPiggyDownSeconds);
  for (const auto& reward : std::vector<engine::Ref<Reward>>(endRewards)) {
    if (reward) reward->DissappearAtTheEnd();
  }
  PruneLists();
  const std::vector<engine::Ref<Money>> pieces = endMoneys;
  const std::optional<glm::vec3> slot = piggy.enterPoint();
  const float step = ms ? ms->timeBetweenMoneySpawn : 0.1f;
  bool anyMoved = false;
  for (const auto& piece : pieces) {
    if (!piece || !slot) continue;
    anyMoved = true;
    endMoneyValue += piece->baseValue;
    piece->EnterPiggyBank(*slot);
    co_await engine::WaitForSeconds(step);
  }
  // An empty table or a missing slot leaves nothing to wait for, so the piggy screen opens at once
  // and the fullness check is left out.
  if (!anyMoved) {
    LevelHooks::Current().endScreens.initializePiggyUI();
    co_return;
  }
  co_await engine::WaitForSeconds(kFullnessDelaySeconds);
  LevelHooks::Current().piggyBank.checkFullness();
}

void MoneyManager::SpawnPiggyMoney() {
  HapticManager::Play(HapticType::HeavyImpact);
  // Cleared before the burst, which lists its own pieces, so leftovers of the level are not
  // collected along with them.
  endMoneys.clear();
  const LevelHooks& hooks = LevelHooks::Current();
  const std::optional<glm::vec3> slot = hooks.piggyBank.enterPoint();
  if (ms && slot && GamePlay()) ms->SpawnPiggyMoney(GamePlay()->moneyInPiggyCurrent, *slot);
  // The money panel opens after its delay even when nothing could burst out.
  StartCoroutine(CallAfter(kMoneyPanelDelaySeconds, [] { LevelHooks::Current().endScreens.initializeMoneyUI(); }));
}

void MoneyManager::CollectAllMoneys() { StartCoroutine(CollectAll()); }

engine::Coroutine MoneyManager::CollectAll() {
  co_await engine::WaitForSeconds(kCollectStartSeconds);
  endMoneyValue = 0;
  const std::vector<engine::Ref<Money>> pieces = endMoneys;
  for (const auto& piece : pieces) {
    // A piece that is gone (already collected) is skipped.
    if (!piece) continue;
    endMoneyValue += piece->baseValue;
    piece->StartCollection();
    co_await engine::WaitForSeconds(kCollectStepSeconds);
  }
  PruneLists();
  // Zeroed after the walk over the pieces, for wheel money just as for the piggy burst.
  if (GamePlay()) GamePlay()->moneyInPiggyCurrent = 0;
  co_await engine::WaitForSeconds(kRankingDelaySeconds);
  LevelHooks::Current().endScreens.initializeWorldWideUI();
}

// The spawner's flag alone is not enough: it can be false during the pause before the change is
// stacked and while DealChange throws it. The counter covers both.
bool MoneyManager::FailCheckBlocked() const { return (ms && ms->isSpawning) || changeSequences_ > 0; }

void MoneyManager::CheckFailGame() {
  if (FailCheckBlocked()) {
    failCheckPending_ = true;
    return;
  }
  // Taken back before the tests, so a check that gets this far is not repeated by the next
  // OnMoneyArrived.
  failCheckPending_ = false;
  if (HasLooseMoney()) return;
  Prune(endRewards);
  // A pickup that also carries a Money component counts as money left and holds off defeat.
  for (const auto& reward : endRewards) {
    if (reward->GetComponent<Money>()) return;
  }
  GamePlayManager* gamePlay = GamePlay();
  if (!gamePlay || gamePlay->gameState == GameState::end) return;
  gamePlay->LevelFailed();
  StartCoroutine(CallAfter(kFailPanelDelaySeconds, [] { LevelHooks::Current().endScreens.initializeFailUI(); }));
}

// Changes may overlap: with two in progress, the first to finish leaves the counter at 1 and the
// pending check waits for the second.
void MoneyManager::OnMoneyArrived() {
  if (failCheckPending_ && !FailCheckBlocked()) CheckFailGame();
}
