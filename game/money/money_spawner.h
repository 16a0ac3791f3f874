#pragma once

#include <glm/glm.hpp>

#include "engine/core/behaviour.h"
#include "engine/core/coroutine.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/core/templates.h"
#include "engine/core/transform.h"
#include "game/level/level.h"

class Bucket;
class MoneyBase;
class MoneyManager;

// Decides which pieces come onto the table, in which order and at which pace: the start money
// (from the level's list or computed from the prices), the level's coupons and the player's
// inventory pickups, a bought basket's change, the second-chance refill, wheel money, the
// piggy bank's burst and the cash rain. Bills and coins come from the money pool, pickups from
// their templates. The first one registers; a later one stays without registering.
class MoneySpawner : public engine::Behaviour {
 public:
  static inline engine::Ref<MoneySpawner> Instance;
  // Change piles rise by this per piece; coins pile beside the bills.
  static constexpr float kChangeStackStep = 0.168f;
  static constexpr float kCoinPileOffset = 0.5f;
  static constexpr float kChangeDelaySeconds = 2;
  static constexpr float kStartMoneyMargin = 0.15f;
  static constexpr int kCashRainPieces = 25;
  static constexpr float kCashRainMinimum = 125;

  engine::Ref<MoneyManager> moneyManager;
  const Level* level = nullptr;
  float timeBetweenMoneySpawn = 0.1f;
  engine::Ref<engine::GameObject> startMoneySpawnPos;
  // Money is being spawned: a run or a whole sequence of runs is in progress.
  bool isSpawning = false;
  // The start spawn (money, coupons, inventory) is over.
  engine::Event<> MoneyEndEvent;

  // Starts the start money's pour for prices summing to `topItemValue`: down goes the pipe, out
  // come the pieces, up it goes (MoneyEndEvent).
  void StartMoneySpawn(float topItemValue);
  // Stacks the change in `bucket` after a pause, then has the table deal it.
  void ChangeMoneySpawner(float changeValue, engine::Transform* spawnArea, MoneyBase* lastAddedMoney, Bucket* bucket);
  // The second chance: five times the rest of every unbought basket.
  void SpawnFailMoney();
  void SpawnWheelMoney(float moneyCharkValue);
  // The cracked piggy bank bursts `topValue` out at its slot.
  void SpawnPiggyMoney(float topValue, glm::vec3 enterPoint);
  void CashRain(bool isTutorial);
  // One pickup thrown from `spawnPos`.
  void RewardSpawn(const engine::Template& rewardTemplate, glm::vec3 spawnPos);
  // Starts a run of `moneyUnitAmount` pieces of `moneyUnit` and returns what is left of
  // `changeValue`, rounded to the thousandth (halves toward minus infinity). A change run
  // stacks its pieces in `myBucket`; other runs throw them onto the table.
  float CalculateSpawn(float changeValue, float moneyUnitAmount, float moneyUnit, glm::vec3 spawnPos, bool isChange,
                       float changeMoneySpawnXOffset = 0, Bucket* myBucket = nullptr);
  static float RoundToThousandth(float value);

  void Awake() override;
  void Start() override;

 private:
  engine::Coroutine SpawnRun(float amount, float unit, glm::vec3 spawnPos, bool isChange, float xOffset,
                             engine::Ref<Bucket> bucket);
  engine::Coroutine StartSpawn(float topItemValue);
  engine::Coroutine AutomaticSpawnMoneys(float topItemValue, bool isPercentage);
  engine::Coroutine SpawnMoneys(float topItemValue);
  engine::Coroutine CouponSpawnForLevel();
  engine::Coroutine InventoryItemSpawnForLevel();
  engine::Coroutine ChangeSpawn(float changeValue, engine::Ref<engine::Transform> spawnArea,
                                engine::Ref<MoneyBase> lastAddedMoney, engine::Ref<Bucket> bucket);
  engine::Coroutine SecondSpawnMoneys(float value, bool collectMoneys);
  engine::Coroutine CashRainRoutine(bool isTutorial);
  engine::Coroutine Wait(float pieces);
  glm::vec3 Outlet() const;
  // Spawning counts runs and sequences, so it never reads as over between two runs.
  void BeginSpawning();
  void EndSpawning();

  int spawning_ = 0;
};
