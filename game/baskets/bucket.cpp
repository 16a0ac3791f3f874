#include "game/baskets/bucket.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/lifetime.h"
#include "engine/tween/tweens.h"
#include "game/baskets/bucket_lid.h"
#include "game/baskets/bucket_manager.h"
#include "game/baskets/bucket_spawner.h"
#include "game/baskets/confetti_blast.h"
#include "game/baskets/flash_effect.h"
#include "game/baskets/price_ui.h"
#include "game/challenge/achievement_manager.h"
#include "game/device/haptic_manager.h"
#include "game/level/game_play_manager.h"
#include "game/level/level_hooks.h"
#include "game/money/calculator.h"
#include "game/money/coupon.h"
#include "game/money/money.h"
#include "game/money/money_area.h"
#include "game/money/money_manager.h"
#include "game/money/reward.h"
#include "game/movement/ballistic.h"

namespace {
constexpr float kReplaceWaitSeconds = 1;
constexpr float kReplaceShrinkSeconds = 1;
constexpr float kReplaceSpawnDelaySeconds = 0.5f;

GameState State() { return GamePlayManager::Instance ? GamePlayManager::Instance->gameState : GameState::start; }

bool DiscountRuns() { return BucketManager::Instance && BucketManager::Instance->isDiscountForAllItems; }

float RoundToThousandthDown(float value) { return std::floor(value * 1000.0f) / 1000.0f; }
}  // namespace

void Bucket::Awake() {
  if (!bucketLid) bucketLid = GetComponentInChildren<BucketLid>(true);
  if (!confettiBlast) confettiBlast = GetComponentInChildren<ConfettiBlast>(true);
  if (!flashEffect) flashEffect = GetComponentInChildren<FlashEffect>(true);
  if (!price) price = GetComponentInChildren<PriceUI>(true);
}

void Bucket::Start() {
  if (BucketManager::Instance) {
    discount_ = BucketManager::Instance->DiscountAllItemsEvent.Subscribe([this](float p) { Discount(p); });
  }
}

void Bucket::OnEnable() {
  if (price) price->gameObject()->SetActive(true);
}

void Bucket::OnDisable() {
  if (price) price->gameObject()->SetActive(false);
}

void Bucket::OnDestroy() {
  if (price) engine::Destroy(price->gameObject());
}

void Bucket::OnTriggerEnter(engine::Collider* other) {
  MoneyBase* piece = MoneyBase::TouchedBy(other);
  if (!piece || isPurchased || State() != GameState::idle) return;
  lastAddedMoney = piece;
  if (piece->isDone || piece->isInside || piece->myBucket) {
    lastAddedMoney = nullptr;
    return;
  }
  piece->EnterBucket(this);
  if (MoneyManager::Instance) MoneyManager::Instance->RemoveEndMoney(dynamic_cast<Money*>(piece));
  AddMoney(piece);
}

void Bucket::OnTriggerStay(engine::Collider* other) {
  MoneyBase* piece = MoneyBase::TouchedBy(other);
  if (!piece || !(isPurchased || State() == GameState::idle)) return;
  if (piece->isDone || piece->isInside || piece->myBucket || !piece->rb) return;
  const MoneyArea* area = MoneyArea::Instance.get();
  if (!area || !area->moneyAreaMiddle) return;
  Ballistic::Throw(*piece->rb, piece->transform()->position(), area->moneyAreaMiddle->position(), MoneyManager::kThrowAngle);
}

void Bucket::OnTriggerExit(engine::Collider* other) {
  MoneyBase* piece = MoneyBase::TouchedBy(other);
  if (!piece || isPurchased || !piece->isInside || piece->myBucket.get() != this || piece->isDone) return;
  piece->ExitBucket();
  if (MoneyManager::Instance) MoneyManager::Instance->AddEndMoney(dynamic_cast<Money*>(piece));
  RemoveMoney(piece);
}

void Bucket::AddMoney(MoneyBase* money) {
  if (!money) return;
  if (AchievementManager::Playing(GameMode::move)) {
    AchievementManager::Instance->UpdateMoveCount();
  } else if (AchievementManager::Playing(GameMode::noChange) && MoneyManager::Instance && !MoneyManager::Instance->HasLooseMoney()) {
    AchievementManager::Instance->CompleteChallenge();
  }
  HapticManager::Play(HapticType::LightImpact);
  if (auto* reward = money->GetComponent<Reward>()) {
    reward->CompleteBucket(this);
    if (MoneyManager::Instance) MoneyManager::Instance->RemoveEndReward(reward);
  }
  const auto at = static_cast<std::size_t>(std::clamp(moneyIndex, 0, static_cast<int>(moneyInsideItem.size())));
  moneyInsideItem.insert(moneyInsideItem.begin() + static_cast<std::ptrdiff_t>(at), money);
  ++moneyIndex;
  if (auto* coupon = dynamic_cast<Coupon*>(money)) {
    ApplyCoupon(*coupon);
  } else {
    payedValue += money->baseValue;
    if (DiscountRuns()) payedValueBeforeDiscount += money->baseValue;
    BuyIfCovered();
  }
  if (payedValue < itemCost && price) price->UpdateItemCost();
  if (flashEffect) flashEffect->Flash();
}

void Bucket::ApplyCoupon(Coupon& coupon) {
  // A coupon stays in the basket for good.
  coupon.CompleteBucket(this);
  const float rest = Calculator::CalculateDifference(itemCost, payedValue);
  const float discount = coupon.CalculateDiscount(rest);
  if (coupon.isPercentage) {
    // What was paid is folded into the new price; the pieces stay inside.
    const float old = itemCost;
    if (DiscountRuns()) firstItemCost = old;
    itemCost = RoundToThousandthDown(old - payedValue - discount);
    payedValue = 0;
    if (price) price->OnDiscount(false, old);
  } else if (discount <= 0) {
    payedValue = itemCost;
    Purchased();
  } else {
    payedValue += coupon.baseValue;
    if (DiscountRuns()) payedValueBeforeDiscount += coupon.baseValue;
  }
}

void Bucket::RemoveMoney(MoneyBase* money) {
  if (!money) return;
  if (AchievementManager::Playing(GameMode::move)) AchievementManager::Instance->UpdateMoveCount();
  payedValue -= money->baseValue;
  if (DiscountRuns()) payedValueBeforeDiscount -= money->baseValue;
  const auto it = std::find(moneyInsideItem.begin(), moneyInsideItem.end(), engine::Ref<MoneyBase>(money));
  if (it != moneyInsideItem.end()) {
    moneyInsideItem.erase(it);
    --moneyIndex;
  }
  if (price) price->UpdateItemCost();
}

void Bucket::Purchased() {
  if (purchaseRan_) return;
  purchaseRan_ = true;
  if (BucketManager::Instance) BucketManager::Instance->ClosedLids();
  // A decided level stays decided.
  if (payedValue == itemCost && GamePlayManager::Instance && GamePlayManager::Instance->gameState != GameState::end) {
    GamePlayManager::Instance->ChangeGameState(GameState::idle);
  }
  LevelHooks& hooks = LevelHooks::Current();
  hooks.hud.refreshBoughtCounter();
  if (price) {
    price->ClosePurchaseTag();
    price->UpdateItemDebt(payedValue - itemCost);
  }
  shouldReturnChange = true;
  isPurchased = true;
  hooks.hud.refreshLevelBar();
}

void Bucket::ReturnChange() {
  if (returnChangeLock) return;
  returnChangeLock = true;
  isPurchased = true;
  if (bucketLid) bucketLid->CloseBasket(moneyInsideItem);
  for (const auto& piece : moneyInsideItem) {
    if (piece) piece->CompleteBucket(this);
  }
  if (MoneyManager::Instance) {
    MoneyManager::Instance->SpawnChangeMoney(itemCost, payedValue, moneyCreatePos.get(), lastAddedMoney.get(), this);
  }
  if (AchievementManager::Playing(GameMode::noChange)) StartCoroutine(ReplaceForNoChange());
}

void Bucket::EndChange() {
  payedValue = itemCost;
  if (price) price->UpdateItemCost();
}

void Bucket::BuyIfCovered() {
  if (Calculator::CalculateDifference(itemCost, payedValue) <= 0) Purchased();
}

void Bucket::Discount(float percentageValue) {
  if (isPurchased) return;
  if (percentageValue > 0) {
    const float old = itemCost;
    const float rest = Calculator::CalculateDifference(old, payedValue);
    payedValueBeforeDiscount = payedValue;
    itemCost = old - payedValue - rest * percentageValue / 100.0f;
    firstItemCost = old;
    payedValue = 0;
    if (price) price->OnDiscount(true, old);
  } else {
    itemCost = firstItemCost;
    payedValue = payedValueBeforeDiscount > 0 ? payedValueBeforeDiscount : 0;
    if (price) price->OnDiscount(true, -1);
  }
  itemCost = RoundToThousandthDown(itemCost);
  if (itemCost < 0.01f) {
    payedValue = itemCost;
    Purchased();
  } else if (percentageValue <= 0) {
    // What was paid during the event (coupons folded into the price among it) may cover the
    // restored price.
    BuyIfCovered();
  }
  if (itemCost > payedValue && price) price->UpdateItemCost();
}

engine::Coroutine Bucket::ReplaceForNoChange() {
  co_await engine::WaitForSeconds(kReplaceWaitSeconds);
  if (myItemModel) {
    engine::Tweens::Scale(myItemModel.get(), glm::vec3(0.0f), kReplaceShrinkSeconds).WithEase(engine::Ease::InBack);
  }
  engine::Tweens::Scale(transform(), glm::vec3(0.0f), kReplaceShrinkSeconds).WithEase(engine::Ease::InBack);
  co_await engine::WaitForSeconds(kReplaceShrinkSeconds);
  if (myItemModel) myItemModel->gameObject()->SetActive(false);
  co_await engine::WaitForSeconds(kReplaceSpawnDelaySeconds);
  // The paid pieces stay out of sight and out of the way of the basket that takes this place.
  for (const auto& piece : moneyInsideItem) {
    if (!piece) continue;
    if (piece->rb) piece->rb->SetIsKinematic(true);
    if (auto* collider = piece->GetComponent<engine::Collider>()) collider->SetEnabled(false);
  }
  if (BucketSpawner::Instance) BucketSpawner::Instance->SpawnBucket(transform()->localPosition().x, true);
  if (price) engine::Tweens::Kill(price->transform());
  gameObject()->SetActive(false);
}
