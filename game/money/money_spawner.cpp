/*
 * Turns sums of money into pieces by walking the units from the largest down, putting out a number
 * of each and passing the rest on. CalculateSpawn starts a SpawnRun without awaiting it and
 * returns the rest at once, so the sequences wait for as long as the run should take before they
 * start the next. Runs and most sequences raise a shared counter, and when it falls to zero the
 * manager is told, which may then run a postponed fail check. A change sequence ends by handing
 * the filled bucket back to the manager for dealing.
 */
#include "game/money/money_spawner.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/lifetime.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "game/baskets/bucket.h"
#include "game/baskets/bucket_manager.h"
#include "game/baskets/item_manager.h"
#include "game/challenge/achievement_manager.h"
#include "game/device/haptic_manager.h"
#include "game/level/game_play_manager.h"
#include "game/level/game_state.h"
#include "game/level/level_hooks.h"
#include "game/level/level_manager.h"
#include "game/money/calculator.h"
#include "game/money/money.h"
#include "game/money/money_manager.h"
#include "game/money/object_pooler.h"
#include "game/money/pipe_movement.h"
#include "game/money/reward.h"

namespace {
constexpr std::size_t kUnitCount = Calculator::moneyUnits.size();
// Coins start at 0.5, five from the end of the units.
constexpr std::size_t kFirstCoin = kUnitCount - 5;
// The cryptoToItem start money stops before the three smallest coins.
constexpr std::size_t kCryptoGap = 3;
// The cash-rain level of the first levels spawns no pickups.
constexpr int kCashRainTutorialLevel = 2;
// AutomaticSpawnMoneys holds back no piece of this unit, as there is none smaller to take over its
// share.
constexpr float kSmallestUnit = 0.01f;

const glm::vec3 kPickupAngles{0.0f, 90.0f, 0.0f};

bool IsCryptoPay() { return GamePlayManager::Instance && GamePlayManager::Instance->gameType == GameType::cryptoToItem; }

bool HintDone(TutorialType type) { return LevelHooks::Current().tutorial.isCompleted(type); }

// The distance is 25 minus the number of pieces that fit: 40 pieces give -15, 20 pieces give 5.
struct CashRainEntry {
  float unit;
  int distance;
};
}  // namespace

void MoneySpawner::Awake() {
  if (!Instance) Instance = this;
}

void MoneySpawner::Start() {
  if (!moneyManager) moneyManager = MoneyManager::Instance;
  if (!startMoneySpawnPos && PipeMovement::Instance) startMoneySpawnPos = PipeMovement::Instance->startMoneySpawnPos;
}

// The spawner's own place serves as long as no spawn position is set.
glm::vec3 MoneySpawner::Outlet() const {
  return startMoneySpawnPos ? startMoneySpawnPos->transform()->position() : transform()->position();
}

void MoneySpawner::BeginSpawning() {
  ++spawning_;
  isSpawning = true;
}

// A sequence holds one count while its runs come and go, for example 1, 2, 1; the drop to 0 is
// what reports to the manager.
void MoneySpawner::EndSpawning() {
  spawning_ = std::max(0, spawning_ - 1);
  isSpawning = spawning_ > 0;
  if (!isSpawning && moneyManager) moneyManager->OnMoneyArrived();
}

// A run pauses once after each piece, so n pieces take n steps: at 0.1 seconds a step, 25 pieces
// take 2.5 seconds.
engine::Coroutine MoneySpawner::Wait(float pieces) { co_await engine::WaitForSeconds(pieces * timeBetweenMoneySpawn); }

// Removes the float drift of repeated subtraction before the next division. An even ceiling of the
// doubled value rounds up, an odd one down: 0.0626 gives 62.6, doubled 125.2, ceiling 126, so
// 0.063; 0.0625 gives exactly 125, so 0.062.
float MoneySpawner::RoundToThousandth(float value) {
  const float a = value * 1000.0f;
  const float up = std::ceil(a);
  return (std::fmod(std::ceil(2.0f * a), 2.0f) == 0.0f ? up : std::floor(a)) / 1000.0f;
}

// The rest follows from the requested amount: 7 with one piece of 5 leaves 2, even if the pool
// cannot supply that piece, so a skipped piece is not made up for in smaller units.
float MoneySpawner::CalculateSpawn(float changeValue, float moneyUnitAmount, float moneyUnit, glm::vec3 spawnPos,
                                   bool isChange, float changeMoneySpawnXOffset, Bucket* myBucket) {
  StartCoroutine(SpawnRun(moneyUnitAmount, moneyUnit, spawnPos, isChange, changeMoneySpawnXOffset, myBucket));
  return RoundToThousandth(changeValue - moneyUnitAmount * moneyUnit);
}

engine::Coroutine MoneySpawner::SpawnRun(float amount, float unit, glm::vec3 spawnPos, bool isChange, float xOffset,
                                         engine::Ref<Bucket> bucket) {
  BeginSpawning();
  // The runs of one change build on each other: a run starts at the height the previous one left
  // in the bucket and writes its own back. Two runs at the same time would put their pieces at the
  // same heights.
  float y = bucket ? bucket->changeMoneySpawnYOffset : 0.0f;
  ObjectPooler* pool = ObjectPooler::SharedInstance.get();
  bool reported = false;
  for (int i = 0; static_cast<float>(i) < amount; ++i) {
    HapticManager::Play(HapticType::LightImpact);
    engine::GameObject* piece = pool ? pool->GetPooledObject(unit) : nullptr;
    if (!piece) {
      // Logged once per run, however many pieces are lacking; a skipped piece also takes no pause.
      if (!reported) {
        engine::Debug::LogError("The money pool has no piece of " + Calculator::MoneyTextForUI(unit) +
                                " and cannot make one: the spawn skips it");
        reported = true;
      }
      continue;
    }
    // Place and layer are set before activation, so the piece wakes up at its new place and cannot
    // be picked there yet.
    piece->transform()->SetPosition(spawnPos + glm::vec3(xOffset, y, 0.0f));
    piece->SetLayer(MoneyBase::kIgnoreRaycastLayer);
    piece->SetActive(true);
    if (isChange) {
      // Being kinematic keeps the pile still until DealChange releases the pieces.
      if (auto* body = piece->GetComponent<engine::Rigidbody>()) body->SetIsKinematic(true);
      y += kChangeStackStep;
      if (bucket) {
        bucket->changeMoneySpawnYOffset = y;
        auto& stack = bucket->spawnedChangeMoneys;
        // Inserting at i puts this run in front in its own order: after a run A1 A2, a run B1 B2
        // gives B1 B2 A1 A2. The minimum keeps the index valid when pieces were skipped or the
        // list has shrunk during a pause.
        stack.insert(stack.begin() + static_cast<std::ptrdiff_t>(std::min<std::size_t>(static_cast<std::size_t>(i), stack.size())), piece);
      }
    } else {
      piece->SetLayer(MoneyBase::kPickableLayer);
      if (moneyManager) {
        auto& started = moneyManager->spawnedStartMoneys;
        started.insert(started.begin() + static_cast<std::ptrdiff_t>(std::min<std::size_t>(static_cast<std::size_t>(i), started.size())), piece);
      }
      if (auto* money = piece->GetComponent<MoneyBase>()) money->ThrowYourself();
      if (PipeMovement::Instance) PipeMovement::Instance->Shake();
    }
    // Change pieces are listed while still stacked, so the table already counts as having money
    // before they are dealt.
    if (auto* money = piece->GetComponent<Money>()) {
      if (moneyManager) moneyManager->AddEndMoney(money);
    }
    if (auto* collider = piece->GetComponent<engine::Collider>()) collider->SetIsTrigger(false);
    co_await engine::WaitForSeconds(timeBetweenMoneySpawn);
  }
  EndSpawning();
}

void MoneySpawner::StartMoneySpawn(float topItemValue) { StartCoroutine(StartSpawn(topItemValue)); }

engine::Coroutine MoneySpawner::StartSpawn(float topItemValue) {
  // Held over all the stages, so isSpawning stays true in the gaps between money, coupons and
  // inventory pickups.
  BeginSpawning();
  level = LevelManager::Instance ? LevelManager::Instance->ActiveLevel() : nullptr;
  // A missing level is treated like one with automatic money.
  if (level && !level->automaticSpawnMoney) {
    co_await SpawnMoneys(topItemValue);
  } else {
    co_await AutomaticSpawnMoneys(topItemValue, true);
  }
  co_await CouponSpawnForLevel();
  co_await InventoryItemSpawnForLevel();
  if (PipeMovement::Instance) PipeMovement::Instance->GoUp();
  MoneyEndEvent.Invoke();
  if (AchievementManager::Instance) AchievementManager::Instance->StartCountDown();
  EndSpawning();
}

// With the margin, prices of 100 become 115. If 115 is left at the unit 20, five fit, four are
// thrown and 35 goes on to the smaller units. In a cryptoToItem game the walk ends three units
// early, and what is left by then is not paid out.
engine::Coroutine MoneySpawner::AutomaticSpawnMoneys(float topItemValue, bool isPercentage) {
  const std::size_t gap = IsCryptoPay() ? kCryptoGap : 0;
  float v = isPercentage ? topItemValue + topItemValue * kStartMoneyMargin : topItemValue;
  for (std::size_t i = 0; i < kUnitCount - gap; ++i) {
    const float unit = Calculator::moneyUnits[i];
    float n = std::floor(v / unit);
    // One piece fewer of every unit that fits, so the rest falls to smaller units.
    if (n > 0 && unit != kSmallestUnit) n -= 1;
    v = CalculateSpawn(v, n, unit, Outlet(), false);
    co_await Wait(n);
  }
}

// Reads level without a check: StartSpawn comes here only when one is set.
engine::Coroutine MoneySpawner::SpawnMoneys(float topItemValue) {
  float sum = 0;
  for (const MoneySpawnList& entry : level->moneySpawnList) {
    StartCoroutine(SpawnRun(entry.moneyUnitAmount, entry.moneyUnit, Outlet(), false, 0.0f, nullptr));
    sum += entry.moneyUnit * entry.moneyUnitAmount;
    co_await Wait(entry.moneyUnitAmount);
  }
  if (!HintDone(TutorialType::FirstMoneyThrow) && moneyManager && BucketManager::Instance) {
    // The hint starts from the front piece, so entries that are gone have to leave the list first.
    moneyManager->PruneLists();
    const auto& started = moneyManager->spawnedStartMoneys;
    const auto& baskets = BucketManager::Instance->BucketList;
    if (!started.empty() && !baskets.empty() && baskets.front()) {
      LevelHooks::Current().tutorial.start(started.front()->transform(), baskets.front()->transform());
    }
  }
  // The top-up carries no margin: a list worth 60 against prices of 80 asks for 20 more. A level
  // with coupons gets none, however short its list is.
  if (sum < topItemValue && level->couponSpawnList.empty()) co_await AutomaticSpawnMoneys(topItemValue - sum, false);
}

engine::Coroutine MoneySpawner::CouponSpawnForLevel() {
  if (!level) co_return;
  for (const CouponSpawnList& entry : level->couponSpawnList) {
    for (int i = 0; i < entry.couponAmount; ++i) {
      RewardSpawn(entry.couponTemplate, Outlet());
      co_await engine::WaitForSeconds(timeBetweenMoneySpawn);
    }
  }
}

engine::Coroutine MoneySpawner::InventoryItemSpawnForLevel() {
  if (AchievementManager::Running()) co_return;
  const GamePlayManager* gamePlay = GamePlayManager::Instance.get();
  if (!gamePlay || !gamePlay->Inventory) co_return;
  // Copied, because the inventory can change during the waits.
  const std::vector<const InventoryItem*> items = gamePlay->Inventory->InventoryItems;
  for (const InventoryItem* item : items) {
    // A null entry counts as 0, so the loop below does not touch it.
    const int count = item ? item->ItemCount() : 0;
    for (int i = 0; i < count; ++i) {
      RewardSpawn(item->itemTemplate, Outlet());
      co_await engine::WaitForSeconds(timeBetweenMoneySpawn);
    }
  }
}

void MoneySpawner::RewardSpawn(const engine::Template& rewardTemplate, glm::vec3 spawnPos) {
  if (WonLevelCount() == kCashRainTutorialLevel) return;
  engine::GameObject* pickup = engine::Instantiate(rewardTemplate, nullptr, spawnPos, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  if (!pickup) return;
  Reward* reward = pickup->GetComponent<Reward>();
  // Without a Reward the pickup could be neither thrown nor listed, so it is removed instead of
  // staying in the scene.
  if (!reward) {
    engine::Debug::LogError("The pickup template '" + rewardTemplate.name() + "' has no Reward: it is not thrown");
    engine::Destroy(pickup);
    return;
  }
  reward->ThrowYourself();
  pickup->transform()->SetEulerAngles(kPickupAngles);
  if (moneyManager) moneyManager->AddEndReward(reward);
  if (PipeMovement::Instance) PipeMovement::Instance->Shake();
  // Play is locked only for a coupon hint that really starts.
  if (!HintDone(TutorialType::FirstCouponThrow) && HintDone(TutorialType::FirstFlyReward)) {
    engine::Transform* target = BucketManager::Instance ? BucketManager::Instance->GetMostExpensiveBucket() : nullptr;
    if (target) {
      if (GamePlayManager::Instance) GamePlayManager::Instance->ChangeGameState(GameState::start);
      LevelHooks::Current().tutorial.start(pickup->transform(), target);
    }
  }
}

void MoneySpawner::ChangeMoneySpawner(float changeValue, engine::Transform* spawnArea, MoneyBase* lastAddedMoney, Bucket* bucket) {
  StartCoroutine(ChangeSpawn(changeValue, spawnArea, lastAddedMoney, bucket));
}

// The area, the last money and the bucket are held as references and tested again after the pause,
// since they may be gone by then. The pieces appear at the area, else at the bucket, else at the
// outlet.
engine::Coroutine MoneySpawner::ChangeSpawn(float changeValue, engine::Ref<engine::Transform> spawnArea,
                                            engine::Ref<MoneyBase> lastAddedMoney, engine::Ref<Bucket> bucket) {
  co_await engine::WaitForSeconds(kChangeDelaySeconds);
  if (bucket) bucket->changeMoneySpawnYOffset = 0;
  float xOffset = 0;
  float change = changeValue;
  const glm::vec3 at = spawnArea ? spawnArea->position() : (bucket ? bucket->transform()->position() : Outlet());
  for (std::size_t i = 0; i < kUnitCount; ++i) {
    // Without the reset the coins would hang beside the top of the bills instead of starting a
    // pile of their own.
    if (i == kFirstCoin) {
      if (bucket) bucket->changeMoneySpawnYOffset = 0;
      xOffset = kCoinPileOffset;
    }
    const float unit = Calculator::moneyUnits[i];
    // A rest just below zero would floor to -1, and CalculateSpawn would then add a unit to the
    // rest instead of taking one away. Unlike with start money, no piece is held back: at the unit
    // 10, a change of 12 gives one piece and passes on 2.
    const float n = std::max(0.0f, std::floor(change / unit));
    change = CalculateSpawn(change, n, unit, at, true, xOffset, bucket.get());
    co_await Wait(n);
  }
  // This only starts the dealing: a stack of several pieces is still being thrown while the two
  // calls below run.
  if (bucket && moneyManager) moneyManager->DealChangeMoney(*bucket);
  if (lastAddedMoney) lastAddedMoney->CheckBucketBorder();
  if (bucket) bucket->EndChange();
}

// A basket of 10 with 4 paid and one of 8 with nothing paid leave 14, so 70 is thrown. Bought
// baskets add nothing.
void MoneySpawner::SpawnFailMoney() {
  float rest = 0;
  if (BucketManager::Instance) {
    for (const auto& bucket : BucketManager::Instance->BucketList) {
      if (bucket && !bucket->isPurchased) rest += bucket->itemCost - bucket->payedValue;
    }
  }
  StartCoroutine(SecondSpawnMoneys(5 * rest, false));
}

void MoneySpawner::SpawnWheelMoney(float moneyCharkValue) { StartCoroutine(SecondSpawnMoneys(moneyCharkValue, true)); }

engine::Coroutine MoneySpawner::SecondSpawnMoneys(float value, bool collectMoneys) {
  BeginSpawning();
  for (std::size_t i = 0; i < kUnitCount; ++i) {
    const float unit = Calculator::moneyUnits[i];
    const float n = std::max(0.0f, std::floor(value / unit));
    value = CalculateSpawn(value, n, unit, Outlet(), false);
    co_await Wait(n);
  }
  // Comes after the last wait, so the pieces are on the table's list before CollectAll copies it.
  if (collectMoneys && moneyManager) moneyManager->CollectAllMoneys();
  if (PipeMovement::Instance) PipeMovement::Instance->GoUp();
  EndSpawning();
}

// Works in one go, without pauses or the spawning counter, so the pieces are listed by the time
// the call returns.
void MoneySpawner::SpawnPiggyMoney(float topValue, glm::vec3 enterPoint) {
  ObjectPooler* pool = ObjectPooler::SharedInstance.get();
  float v = topValue;
  for (const float unit : Calculator::moneyUnits) {
    const float n = std::floor(v / unit);
    v = RoundToThousandth(v - n * unit);
    for (int k = 0; static_cast<float>(k) < n; ++k) {
      engine::GameObject* object = pool ? pool->GetPooledObject(unit) : nullptr;
      Money* money = object ? object->GetComponent<Money>() : nullptr;
      if (!money) {
        engine::Debug::LogError("The money pool has no piece of " + Calculator::MoneyTextForUI(unit) +
                                " for the piggy bank's burst: it is skipped");
        // The rest was already lowered by this unit's full count, so the pieces skipped here do
        // not turn into smaller ones.
        break;
      }
      if (moneyManager) moneyManager->AddEndMoney(money);
      money->ExitPiggyBank(enterPoint);
    }
  }
}

void MoneySpawner::CashRain(bool isTutorial) { StartCoroutine(CashRainRoutine(isTutorial)); }

engine::Coroutine MoneySpawner::CashRainRoutine(bool isTutorial) {
  BeginSpawning();
  if (isTutorial) {
    // Ten pieces of 5, five of 10 and five of 20 make 200; the returned rest is not needed for
    // fixed amounts.
    for (const auto& [amount, unit] : {std::pair{10.0f, 5.0f}, std::pair{5.0f, 10.0f}, std::pair{5.0f, 20.0f}}) {
      CalculateSpawn(0, amount, unit, Outlet(), false);
      co_await Wait(amount);
    }
    EndSpawning();
    co_return;
  }
  const float top = ItemManager::Instance ? ItemManager::Instance->topValue : 0.0f;
  float a = std::max(0.5f * top, kCashRainMinimum);
  // From 0.5 up to 2000: how far each unit's count is from the rain's 25 pieces.
  std::vector<CashRainEntry> entries;
  // The unsigned index is tested before it is lowered, so the loop ends after 0 without wrapping
  // round.
  for (std::size_t i = kFirstCoin + 1; i-- > 0;) {
    const int n = static_cast<int>(std::floor(a / Calculator::moneyUnits[i]));
    if (n != 0) entries.push_back({Calculator::moneyUnits[i], kCashRainPieces - n});
  }
  if (!entries.empty()) {
    float picked = entries.front().unit;
    int distance = entries.front().distance;
    // Counts fall as the units grow. A count above 25 replaces the pick, so the last such unit
    // stands until one with 25 or fewer comes closer. For 125, the unit 5 fits exactly 25 times
    // and wins with distance 0.
    for (const CashRainEntry& entry : entries) {
      if (entry.distance < 0) {
        picked = entry.unit;
        distance = -entry.distance;
      } else if (entry.distance < distance) {
        picked = entry.unit;
        distance = entry.distance;
      }
    }
    // The run asks for 25 pieces even if fewer fit: 200 with a pick of 10 pays 250 and leaves -50,
    // and the loop below then throws nothing.
    a = CalculateSpawn(a, kCashRainPieces, picked, Outlet(), false);
    co_await Wait(kCashRainPieces);
    for (std::size_t i = 0; i <= kFirstCoin; ++i) {
      const float unit = Calculator::moneyUnits[i];
      float n = std::floor(a / unit);
      // One piece is held back at the last unit, 0.5, as well, so a part of the rest can stay
      // unpaid.
      if (n > 0) n -= 1;
      if (n <= 0) continue;
      a = CalculateSpawn(a, n, unit, Outlet(), false);
      co_await Wait(n);
    }
  }
  EndSpawning();
}
