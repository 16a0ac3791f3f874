#pragma once

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/coroutine.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "game/baskets/item.h"

class BucketLid;
class ConfettiBlast;
class FlashEffect;
class MoneyBase;
class PriceUI;

// One basket of the row: the item for sale, its price and what has been paid. It takes the
// pieces dropped into its trigger volume, applies coupons, is bought when the payment covers
// the price (to the cent), and hands its change to the money table. Its stages, in order:
// 1. open: takes and gives back pieces while the level is in play;
// 2. bought, change due (Purchased): takes no more pieces; the tag counts down to the rest;
// 3. change returned (ReturnChange, at the count-down's end): the lid closes and the change is
//    stacked in the basket;
// 4. done (EndChange, once the change is thrown): the payment equals the price.
class Bucket : public engine::Behaviour {
 public:
  engine::Ref<BucketLid> bucketLid;
  engine::Ref<ConfettiBlast> confettiBlast;
  engine::Ref<FlashEffect> flashEffect;
  engine::Ref<PriceUI> price;
  // Pieces inside, in entry order.
  std::vector<engine::Ref<MoneyBase>> moneyInsideItem;
  // Change made for this basket, stacked in it until it is thrown onto the table.
  std::vector<engine::Ref<engine::GameObject>> spawnedChangeMoneys;
  // The last piece that entered the trigger; the change starts from it.
  engine::Ref<MoneyBase> lastAddedMoney;
  float itemCost = 0;
  // The price to restore when the discount event ends.
  float firstItemCost = 0;
  // May go below zero after a percentage coupon.
  float payedValue = 0;
  float changeMoneySpawnYOffset = 0;
  // Set by Purchased (stage 2), never cleared: the end of the price count-down returns the change.
  bool shouldReturnChange = false;
  engine::Ref<engine::Transform> myItemModel;
  const Item* myItem = nullptr;
  engine::Ref<engine::Transform> moneyCreatePos;
  engine::Ref<engine::Transform> itemCreatePos;
  // Set by Purchased or ReturnChange (stage 2 on), never cleared: takes no more pieces.
  bool isPurchased = false;
  // Set by ReturnChange (stage 3), never cleared: the change has been returned.
  bool returnChangeLock = false;
  int moneyIndex = 0;
  float payedValueBeforeDiscount = 0;

  // Counts a piece that entered the trigger towards the payment (a coupon lowers the price) and
  // buys the basket when the payment covers it; null does nothing.
  void AddMoney(MoneyBase* money);
  // Takes back a piece that left the trigger before the basket was bought; null does nothing.
  void RemoveMoney(MoneyBase* money);
  // Stage 2: the basket is bought; once per basket, a later call does nothing.
  void Purchased();
  // Stage 3: closes the lid and deals the change; once per basket, a later call does nothing.
  void ReturnChange();
  // Stage 4: the change has been thrown; the payment now equals the price.
  void EndChange();
  // The discount-for-all-items event: p percent off the rest at its start, -p at its end.
  void Discount(float percentageValue);

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnTriggerEnter(engine::Collider* other) override;
  void OnTriggerStay(engine::Collider* other) override;
  void OnTriggerExit(engine::Collider* other) override;

 private:
  void ApplyCoupon(class Coupon& coupon);
  void BuyIfCovered();
  engine::Coroutine ReplaceForNoChange();

  engine::Subscription discount_;
  bool purchaseRan_ = false;  // set by Purchased's first run, never cleared
};
