#pragma once

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/coroutine.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"

class Bucket;

// The level's basket row: counts closed lids and bought baskets (the table's win check reads
// IsAllPurchased) and runs the discount-for-all-items event. The first one registers; a later
// one stays without registering.
class BucketManager : public engine::Behaviour {
 public:
  static inline engine::Ref<BucketManager> Instance;

  // In spawn order.
  std::vector<engine::Ref<Bucket>> BucketList;
  bool isDiscountForAllItems = false;
  engine::Event<float> DiscountAllItemsEvent;
  int PurchasedBucketCount = 0;
  bool IsAllPurchased = false;
  engine::Event<> AllBucketLidsClosedEvent;
  int ClosedLidsCount = 0;

  // A basket's change is on the table: it counts as bought.
  void PurchaseBucket();
  void ClosedLids();
  void StartDiscountAllItemsEvent(float percentageValue);
  // The basket whose item has the highest catalogue price (the earliest on a tie).
  engine::Transform* GetMostExpensiveBucket() const;
  void MoveOldBuckets();
  void MoveNewBuckets();

  void Awake() override;

 private:
  engine::Coroutine EndDiscountLater(float percentageValue, float seconds);
  engine::Coroutine SlideInLater();
};
