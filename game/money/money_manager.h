#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/core/behaviour.h"
#include "engine/core/coroutine.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"

class Bucket;
class Money;
class MoneyBase;
class MoneySpawner;
class Reward;

// What lies on the money table and the table's level-wide sequences: the start money, the
// change of a bought basket, the won level's end (pieces into the piggy bank), the piggy payout
// and its collection, and the fail check. The first one registers; a later one stays without
// registering.
class MoneyManager : public engine::Behaviour {
 public:
  static inline engine::Ref<MoneyManager> Instance;
  // The cryptoToItem game type pays more than the prices.
  static constexpr float kCryptoTargetBonus = 186.5f;
  static constexpr float kDealStepSeconds = 0.01f;
  static constexpr float kThrowAngle = 30;

  engine::Ref<MoneySpawner> ms;
  // Start-money pieces; each spawn run puts its pieces at the front, in its own order.
  std::vector<engine::Ref<engine::GameObject>> spawnedStartMoneys;
  // Every pooled bill and coin that lies free on the table.
  std::vector<engine::Ref<Money>> endMoneys;
  // Every reward pickup that lies free on the table.
  std::vector<engine::Ref<Reward>> endRewards;
  // Sum of the values moved by the running end-of-level sequence.
  float endMoneyValue = 0;
  // Raised instead of the piggy sequence when the level has a VIP basket.
  engine::Event<> VipBucketEndEvent;

  // Throws the start money for the prices given out (more for a crypto level); without a spawner
  // does nothing.
  void SpawnStartMoney();
  // The change of `bucket`, made at `spawnArea`.
  void SpawnChangeMoney(float itemCost, float payedValue, engine::Transform* spawnArea, MoneyBase* lastAddedMoney,
                        Bucket* bucket);
  // Throws the basket's stacked change onto the table, then counts the basket as bought.
  void DealChangeMoney(Bucket& bucket);
  void CompleteEndGame();
  void PipeEndGame();
  void SpawnPiggyMoney();
  void CollectAllMoneys();
  // A price count ended unpaid, or a basket's change was dealt with baskets still unpaid: with
  // nothing left to pay with, the level is lost. While money is still coming (a spawn, or a
  // basket's change from its purchase until it is thrown) the check waits and runs once that
  // is over.
  void CheckFailGame();

  // Lists a loose piece or pickup on the table, or takes it off the list; null, a second add or a
  // missing piece changes nothing.
  void AddEndMoney(Money* money);
  void RemoveEndMoney(Money* money);
  void AddEndReward(Reward* reward);
  void RemoveEndReward(Reward* reward);
  // Drops pieces that are gone from the lists.
  void PruneLists();
  // A bill or coin lies free on the table.
  bool HasLooseMoney();
  // A basket's change is being made or dealt.
  bool IsDealingChange() const { return changeSequences_ > 0; }
  // Money is on its way: a spawn or a change. Called by the spawner when its spawning ends.
  void OnMoneyArrived();

  void Awake() override;
  void Start() override;

 private:
  engine::Coroutine DealChange(engine::Ref<Bucket> bucket);
  engine::Coroutine PipeEnd();
  engine::Coroutine CollectAll();
  bool FailCheckBlocked() const;

  int changeSequences_ = 0;
  bool failCheckPending_ = false;
};
