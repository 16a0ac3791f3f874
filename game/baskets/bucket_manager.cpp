#include "game/baskets/bucket_manager.h"

#include "engine/tween/tweens.h"
#include "game/baskets/bucket.h"
#include "game/baskets/bucket_spawner.h"
#include "game/challenge/achievement_manager.h"
#include "game/level/level_hooks.h"
#include "game/level/level_manager.h"

namespace {
constexpr float kSlideDistance = 8;
constexpr float kSlideSeconds = 1;

void Slide(engine::Transform* transform, float by, engine::Ease ease) {
  engine::Tweens::MoveAxis(transform, engine::Axis::X, transform->position().x + by, kSlideSeconds).WithEase(ease);
}
}  // namespace

void BucketManager::Awake() {
  if (Instance) return;
  Instance = this;
  if (AchievementManager::Instance) {
    AchievementManager::Instance->purchasedBucketCount = [] {
      return BucketManager::Instance ? BucketManager::Instance->PurchasedBucketCount : 0;
    };
  }
}

void BucketManager::PurchaseBucket() {
  LevelHooks::Current().hud.refreshBoughtCounter();
  ++PurchasedBucketCount;
  if (PurchasedBucketCount == static_cast<int>(BucketList.size())) IsAllPurchased = true;
}

void BucketManager::ClosedLids() {
  ++ClosedLidsCount;
  if (ClosedLidsCount == static_cast<int>(BucketList.size())) AllBucketLidsClosedEvent.Invoke();
}

void BucketManager::StartDiscountAllItemsEvent(float percentageValue) {
  isDiscountForAllItems = true;
  DiscountAllItemsEvent.Invoke(percentageValue);
  const LevelManager* levels = LevelManager::Instance.get();
  const Level* level = levels ? levels->ActiveLevel() : nullptr;
  StartCoroutine(EndDiscountLater(percentageValue, level ? level->discountForAllItemsDurationTime : 0.0f));
}

engine::Coroutine BucketManager::EndDiscountLater(float percentageValue, float seconds) {
  co_await engine::WaitForSeconds(seconds);
  DiscountAllItemsEvent.Invoke(-percentageValue);
  isDiscountForAllItems = false;
}

engine::Transform* BucketManager::GetMostExpensiveBucket() const {
  const Bucket* best = nullptr;
  for (const auto& bucket : BucketList) {
    if (!bucket || !bucket->myItem) continue;
    if (!best || bucket->myItem->itemValue > best->myItem->itemValue) best = bucket.get();
  }
  return best ? best->transform() : nullptr;
}

void BucketManager::MoveOldBuckets() {
  for (const auto& bucket : BucketList) {
    if (!bucket) continue;
    Slide(bucket->transform(), -kSlideDistance, engine::Ease::InBack);
    if (bucket->myItemModel) Slide(bucket->myItemModel.get(), -kSlideDistance, engine::Ease::InBack);
  }
  BucketList.clear();
  if (BucketSpawner::Instance) BucketSpawner::Instance->StartBucketSpawn();
}

void BucketManager::MoveNewBuckets() {
  for (const auto& bucket : BucketList) {
    if (!bucket) continue;
    engine::Transform* t = bucket->transform();
    t->SetPosition(t->position() + glm::vec3(kSlideDistance, 0.0f, 0.0f));
  }
  StartCoroutine(SlideInLater());
}

engine::Coroutine BucketManager::SlideInLater() {
  co_await engine::WaitForSeconds(kSlideSeconds);
  for (const auto& bucket : std::vector<engine::Ref<Bucket>>(BucketList)) {
    if (!bucket) continue;
    Slide(bucket->transform(), -kSlideDistance, engine::Ease::OutBack);
    if (bucket->myItemModel) Slide(bucket->myItemModel.get(), -kSlideDistance, engine::Ease::OutBack);
  }
}
