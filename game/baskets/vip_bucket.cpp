/*
 * Moves a box through a chain of tweens: it shakes in its basket, jumps to the middle when
 * VipBucketEndEvent fires, and shakes again once the offer is up. OpenBucket() or GoBack() ends
 * that wait, and both paths finish by hiding the backdrop and calling PipeEndGame(). Initialize()
 * has to come first, because the later steps use the pose and the item model it stores.
 */
#include "game/baskets/vip_bucket.h"

#include "engine/core/random.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/tween/tweens.h"
#include "game/baskets/bucket_lid.h"
#include "game/baskets/price_ui.h"
#include "game/level/game_play_manager.h"
#include "game/level/level_hooks.h"
#include "game/money/money_area.h"
#include "game/money/money_manager.h"

namespace {
constexpr float kShakeSeconds = 1.5f;
constexpr float kMoveSeconds = 1;
constexpr float kMiddleJumpPower = 5;
constexpr float kBackJumpPower = 3;
const glm::vec3 kMiddleTilt{15.0f, 0.0f, 0.0f};
constexpr float kLidAfterSeconds = 0.25f;
constexpr float kItemAfterSeconds = 0.7f;
constexpr float kLidUp = 150;
constexpr float kLidForward = 200;
const glm::vec3 kLidSize{0.9f, 0.12f, 0.9f};
}  // namespace

// The leading :: is needed because inside this class the plain names Bucket and Item are its
// fields.
void VipBucket::Initialize(::Bucket& bucket, const ::Item& item, engine::GameObject* oldBucketItemModel) {
  // The callbacks here hold a reference and test it, as the box may be gone before the event fires
  // or a tween ends.
  const engine::Ref<VipBucket> self = this;
  if (MoneyManager::Instance) {
    middle_ = MoneyManager::Instance->VipBucketEndEvent.Subscribe([self] {
      if (self) self->GoToMiddle();
    });
  }
  // The pose is taken before the shake starts to turn the box. OpenBucket() restores the rotation,
  // and both the declined box and the opened item land on the position.
  firstRotation = transform()->rotation();
  firstPosition = transform()->position();
  Bucket = &bucket;
  Item = &item;
  OldBucketItemTemplate = oldBucketItemModel;
  if (oldBucketItemModel) itemScale_ = oldBucketItemModel->transform()->localScale();
  if (bucket.bucketLid) bucket.bucketLid->UpdateBucketModel(true);
  bucket.myItemModel = transform();
  if (bucket.price) bucket.price->VipPriceTag();
  StartShake();
}

// Repeats until KillTweens() stops it, so each later move has to begin with that call.
void VipBucket::StartShake() {
  engine::Tweens::Shake(transform(), engine::PoseChannel::Rotation, kShakeSeconds, glm::vec3(5.0f), 10, 90, true)
      .WithEase(engine::Ease::InExpo)
      .WithLoops(-1, engine::LoopMode::Restart)
      .WithTarget(this);
}

// Only the box's own tweens: the rest of the game goes on moving.
void VipBucket::KillTweens() {
  // The shake is tagged with `this`, while the jumps, the tilt and the punch are made on the
  // transform without a tag, hence the two calls.
  engine::Tweens::Kill(this);
  engine::Tweens::Kill(transform());
}

void VipBucket::ShowBackdrop(bool shown) {
  if (MoneyArea::Instance && MoneyArea::Instance->VipBucketPlane) MoneyArea::Instance->VipBucketPlane->SetActive(shown);
}

void VipBucket::GoToMiddle() {
  // The shake turns the box too and would work against the tilt below.
  KillTweens();
  ShowBackdrop(true);
  // With no VipBucketPos the box jumps on the spot, so the landing still brings up the offer.
  const glm::vec3 middle = MoneyArea::Instance && MoneyArea::Instance->VipBucketPos
                               ? MoneyArea::Instance->VipBucketPos->position()
                               : transform()->position();
  engine::Tweens::Rotate(transform(), kMiddleTilt, kMoveSeconds).WithEase(engine::Ease::Linear);
  const engine::Ref<VipBucket> self = this;
  engine::Tweens::Jump(transform(), middle, kMiddleJumpPower, 1, kMoveSeconds).WhenCompleted([self] {
    if (!self) return;
    LevelHooks::Current().endScreens.initializeVipUI();
    self->StartShake();
  });
}

// Writes the answer to the box and to the sale record that ItemManager::SetBucket() made, so
// setting the field directly would leave the two apart.
void VipBucket::SetBucketOpened(bool opened) {
  isBucketOpened = opened;
  if (GamePlayManager::Instance && GamePlayManager::Instance->vipSale) GamePlayManager::Instance->vipSale->isBucketOpened = opened;
}

void VipBucket::OpenBucket() {
  KillTweens();
  // A shake stopped midway leaves the box at a chance angle, on top of the tilt from GoToMiddle();
  // this undoes both.
  transform()->SetRotation(firstRotation);
  const glm::vec3 scale = transform()->localScale();
  // Makes the box wider and flatter for a moment: at a scale of 2 the punch is 0.5 on x and -0.5
  // on y.
  engine::Tweens::Punch(transform(), engine::PoseChannel::Scale, {0.25f * scale.x, -0.25f * scale.y, 0.0f}, 0.5f, 1, 0.1f);
  StartCoroutine(Open());
}

// With an item, the end sequence starts about 2.95 seconds in: 0.25 until the lid goes, 0.7 until
// the item moves, 1 for its jump and 1 for the box to shrink.
engine::Coroutine VipBucket::Open() {
  co_await engine::WaitForSeconds(kLidAfterSeconds);
  if (BucketLid) {
    if (OpenParticle) engine::Instantiate(OpenParticle, nullptr, BucketLid->position(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    // Detached so that the lid does not shrink with the box at the end.
    BucketLid->SetParent(nullptr, true);
    // The lid takes no room in the basket until it flies off.
    if (!BucketLid->gameObject()->GetComponent<engine::Collider>()) {
      BucketLid->gameObject()->AddComponent<engine::BoxCollider>()->SetSize(kLidSize);
    }
    auto* body = BucketLid->gameObject()->GetComponent<engine::Rigidbody>();
    if (!body) body = BucketLid->gameObject()->AddComponent<engine::Rigidbody>();
    // A kinematic body does not answer to forces, so this has to come before AddForce().
    body->SetIsKinematic(false);
    body->SetUseGravity(true);
    body->AddForce(glm::vec3(0.0f, kLidUp, 0.0f) + BucketLid->forward() * kLidForward);
    const glm::vec3 spin(static_cast<float>(engine::Random::Range(-200, 200)), static_cast<float>(engine::Random::Range(-200, 200)),
                         static_cast<float>(engine::Random::Range(-200, 200)));
    body->AddTorque(spin, engine::ForceMode::Impulse);
  }
  engine::Transform* itemModel = OldBucketItemTemplate ? OldBucketItemTemplate->transform() : nullptr;
  if (itemModel) {
    // Shrunk to nothing and moved into the box while still hidden, so that the item does not
    // appear at full size in its old place.
    itemModel->SetLocalScale(glm::vec3(0.0f));
    itemModel->SetPosition(transform()->position());
    OldBucketItemTemplate->SetActive(true);
  }
  co_await engine::WaitForSeconds(kItemAfterSeconds);
  const engine::Ref<VipBucket> self = this;
  // With no item there is no jump to wait for, so the end sequence runs at once and the box is not
  // shrunk.
  if (!itemModel) {
    EndSequence();
    co_return;
  }
  engine::Tweens::Scale(itemModel, itemScale_, kMoveSeconds).WithEase(engine::Ease::OutBack);
  engine::Tweens::Jump(itemModel, firstPosition, kBackJumpPower, 1, kMoveSeconds).WhenCompleted([self] {
    if (!self) return;
    engine::Tweens::Scale(self->transform(), glm::vec3(0.0f), kMoveSeconds).WithEase(engine::Ease::InBack).WhenCompleted([self] {
      if (self) self->EndSequence();
    });
  });
}

void VipBucket::EndSequence() {
  ShowBackdrop(false);
  if (MoneyManager::Instance) MoneyManager::Instance->PipeEndGame();
  if (SparkParticle) SparkParticle->SetActive(false);
}

// The box keeps its size here, and the table's end waits for the landing.
void VipBucket::GoBack() {
  KillTweens();
  const engine::Ref<VipBucket> self = this;
  engine::Tweens::Jump(transform(), firstPosition, kBackJumpPower, 1, kMoveSeconds).WhenCompleted([self] {
    if (!self) return;
    self->ShowBackdrop(false);
    if (MoneyManager::Instance) MoneyManager::Instance->PipeEndGame();
  });
}
