#include "game/baskets/bucket_lid.h"

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/rendering/mesh_renderer.h"
#include "engine/tween/tweens.h"
#include "game/baskets/bucket.h"
#include "game/baskets/confetti_blast.h"
#include "game/device/haptic_manager.h"
#include "game/level/level_manager.h"
#include "game/money/money_base.h"

namespace {
const glm::vec3 kLidStartOffset{0.7f, 1.0f, 1.0f};
constexpr float kLidGrowSeconds = 0.3f;
constexpr float kStampDropHeight = 10;
constexpr float kStampDropSeconds = 0.75f;
constexpr float kLidLandSeconds = 0.7f;

void SetLidCollider(engine::Renderer* lid, bool on) {
  if (!lid) return;
  if (auto* collider = lid->GetComponent<engine::Collider>()) collider->SetEnabled(on);
}
}  // namespace

void BucketLid::Start() {
  if (!myBucket) myBucket = GetComponentInParent<Bucket>(true);
  InitializeBoxMaterials();
}

void BucketLid::CloseBasket(std::vector<engine::Ref<MoneyBase>> pieces) {
  engine::Renderer* lid = boxLid.get();
  if (!lid) return;
  engine::Transform* lidTransform = lid->transform();
  const glm::vec3 place = lidTransform->localPosition();
  const glm::vec3 size = lidTransform->localScale();
  SetLidCollider(lid, false);
  lidTransform->SetLocalPosition(place + kLidStartOffset);
  lidTransform->SetLocalScale(glm::vec3(0.0f));
  lid->SetEnabled(true);
  engine::Ref<BucketLid> self = this;
  engine::Ref<engine::Renderer> lidRef = lid;
  engine::Tweens::Scale(lidTransform, size, kLidGrowSeconds).WithEase(engine::Ease::Linear).WhenCompleted([=] {
    if (!self || !lidRef) return;
    HapticManager::Play(HapticType::MediumImpact);
    if (engine::GameObject* stamp = self->boughtStamp.get()) {
      engine::Transform* stampTransform = stamp->transform();
      const glm::vec3 stampPlace = stampTransform->localPosition();
      stampTransform->SetLocalPosition(stampPlace + glm::vec3(0.0f, kStampDropHeight, 0.0f));
      stamp->SetActive(true);
      engine::Tweens::Move(stampTransform, stampPlace, kStampDropSeconds, engine::Space::Self).WithEase(engine::Ease::InQuart);
    }
    engine::Tweens::Move(lidRef->transform(), place, kLidLandSeconds, engine::Space::Self)
        .WithEase(engine::Ease::OutBounce)
        .WhenCompleted([=] {
          if (lidRef) SetLidCollider(lidRef.get(), true);
          for (const auto& piece : pieces) {
            if (piece) piece->DisableMeshRenderer();
          }
          if (self && self->myBucket && self->myBucket->confettiBlast) self->myBucket->confettiBlast->Blast();
        });
  });
}

void BucketLid::InitializeBoxMaterials() {
  const LevelManager* levels = LevelManager::Instance.get();
  const Level* level = levels ? levels->ActiveLevel() : nullptr;
  const Skin* skin = level ? level->enviromentMaterials.get() : nullptr;
  if (!skin) return;
  if (!skin->boxMats.empty() && NormalBucketModel) {
    for (auto* part : NormalBucketModel->GetComponentsInChildren<engine::MeshRenderer>(true)) {
      part->SetSharedMaterials(skin->boxMats);
    }
  } else if (!skin->boxMats.empty() && boxMesh) {
    boxMesh->SetSharedMaterials(skin->boxMats);
  }
  if (!isVip && boxLid && skin->boxLidMat) boxLid->SetSharedMaterial(skin->boxLidMat);
}

void BucketLid::UpdateBucketModel(bool isVipBucket) {
  isVip = isVipBucket;
  if (VipBucketModel) VipBucketModel->SetActive(isVipBucket);
  if (NormalBucketModel) NormalBucketModel->SetActive(!isVipBucket);
  if (!isVipBucket) return;
  if (VipBucketLid) {
    if (auto* vipLid = VipBucketLid->GetComponent<engine::Renderer>()) boxLid = vipLid;
  }
  if (vipBoughtStamp) boughtStamp = vipBoughtStamp;
}
