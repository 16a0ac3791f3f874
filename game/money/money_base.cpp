/*
 * Gives table pieces their shared motions: thrown, dropped into a basket, taken out, or flown to a
 * stack. Awake caches the body, renderer and original scale that these motions build on. Basket
 * state lives in `isInside`, `myBucket` and `isDone`, and completing a basket also changes the
 * piece's tag and layer. Throws drive the body by velocity, while stacking flights switch it to
 * kinematic and move the transform by tween.
 */
#include "game/money/money_base.h"

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/physics/collider.h"
#include "engine/tween/tweens.h"
#include "game/baskets/bucket.h"
#include "game/baskets/bucket_lid.h"
#include "game/money/money_area.h"

namespace {
constexpr float kInBucketScale = 0.75f;
constexpr float kBorder = 0.4f;
constexpr float kBorderPullSeconds = 0.5f;
constexpr float kOrganizeSeconds = 0.5f;
const glm::vec3 kCoinFlatAngles{90.0f, 0.0f, 0.0f};
const glm::vec3 kBillFlatAngles{0.0f, 90.0f, 0.0f};
}  // namespace

void MoneyBase::Awake() {
  rb = GetComponent<engine::Rigidbody>();
  skinnedMeshRenderer = GetComponentInChildren<engine::SkinnedMeshRenderer>(true);
  if (!skinnedMeshRenderer) meshRenderer = GetComponentInChildren<engine::MeshRenderer>(true);
  // Must be read before any scale tween runs, since basket sizes and the way back to full size
  // derive from it.
  firstScale = transform()->localScale();
}

MoneyBase* MoneyBase::TouchedBy(engine::Collider* other) {
  // The tag is tested on the collider's own object, but the component is looked up on the body's
  // object, so a collider on a child needs the tag itself.
  if (!other || !other->gameObject()->CompareTag(kMoneyTag)) return nullptr;
  engine::GameObject* object = other->body() ? other->body()->gameObject() : other->gameObject();
  return object->GetComponent<MoneyBase>();
}

void MoneyBase::DisableMeshRenderer() {
  if (skinnedMeshRenderer) {
    skinnedMeshRenderer->SetEnabled(false);
  } else if (meshRenderer) {
    meshRenderer->SetEnabled(false);
  }
}

void MoneyBase::EnterBucket(Bucket* bucket) {
  myBucket = bucket;
  isInside = true;
  if (rb) {
    rb->SetVelocity(glm::vec3(0.0f));
    rb->SetAngularVelocity(glm::vec3(0.0f));
  }
  // Scaled from `firstScale`, so entering baskets repeatedly does not shrink the piece further
  // each time.
  engine::Tweens::Scale(transform(), firstScale * kInBucketScale, moneyScaleAnimDuration).WithEase(engine::Ease::Linear);
  CheckBucketBorder();
}

void MoneyBase::CheckBucketBorder() {
  if (!myBucket || !myBucket->bucketLid) return;
  const glm::vec3 lid = myBucket->bucketLid->transform()->position();
  const glm::vec3 here = transform()->position();
  // Each axis is judged alone: with the lid at x = 1, a piece at x = 1.5 lies beyond 1.4 and
  // slides to 1, while a z within the rim stays. Height is left alone.
  if (here.x < lid.x - kBorder || here.x > lid.x + kBorder) {
    engine::Tweens::MoveAxis(transform(), engine::Axis::X, lid.x, kBorderPullSeconds).WithEase(engine::Ease::Linear);
  }
  if (here.z < lid.z - kBorder || here.z > lid.z + kBorder) {
    engine::Tweens::MoveAxis(transform(), engine::Axis::Z, lid.z, kBorderPullSeconds).WithEase(engine::Ease::Linear);
  }
}

void MoneyBase::ExitBucket() {
  isInside = false;
  myBucket = nullptr;
  engine::Tweens::Scale(transform(), firstScale, moneyScaleAnimDuration).WithEase(engine::Ease::Linear);
}

void MoneyBase::CompleteBucket(Bucket* bucket) {
  isDone = true;
  myBucket = bucket;
  // Without the money tag TouchedBy answers null for this object's collider, and the layer hides
  // it from the pick ray.
  gameObject()->SetTag(kUntagged);
  gameObject()->SetLayer(kIgnoreRaycastLayer);
}

void MoneyBase::ThrowYourself() {
  // The value decides the pose: 0.5 turns as a coin, 1 as a bill.
  transform()->SetEulerAngles(baseValue < 1 ? kCoinThrowAngles : kBillThrowAngles);
  const MoneyArea* area = MoneyArea::Instance.get();
  // Without both corners the previous landing point is used again, which is 0, 0 before the first
  // throw.
  if (area && area->moneyAreaLeftDown && area->moneyAreaRightUp) {
    const glm::vec3 low = area->moneyAreaLeftDown->position();
    const glm::vec3 high = area->moneyAreaRightUp->position();
    randomX = engine::Random::Range(low.x, high.x);
    randomZ = engine::Random::Range(low.z, high.z);
  }
  if (!rb) return;
  const glm::vec3 here = transform()->position();
  rb->SetVelocity(glm::vec3(0.0f));
  rb->SetAngularVelocity(glm::vec3(0.0f));
  // The velocity equals the offset to the target, as if covered in one second: from (2, 1, 0) to
  // (0, 0.1, 1) it is (-2, -0.9, 1).
  rb->SetVelocity({randomX - here.x, kLandingHeight - here.y, randomZ - here.z});
  const glm::vec3 spin(static_cast<float>(engine::Random::Range(-kSpinDraw, kSpinDraw)),
                       static_cast<float>(engine::Random::Range(-kSpinDraw, kSpinDraw)),
                       static_cast<float>(engine::Random::Range(-kSpinDraw, kSpinDraw)));
  // A torque impulse this size would spin a light piece far faster than a piece can tumble:
  // it turns at the spin limit in the impulse's direction.
  const float strength = glm::length(spin);
  // Only the direction of the draw counts: (100, 0, 0) becomes (7, 0, 0). An all-zero draw has no
  // direction and would divide by zero.
  rb->SetAngularVelocity(strength > 0 ? spin / strength * kSpinLimit : glm::vec3(0.0f));
}

void MoneyBase::FlyTo(glm::vec3 pos, glm::vec3 eulerAngles) {
  if (rb) {
    // While kinematic, the body is not pulled by gravity or pushed by contacts, so the tweens
    // alone steer it.
    rb->SetIsKinematic(true);
    rb->SetConstraints(engine::Freeze::Rotation);
  }
  engine::Tweens::Rotate(transform(), eulerAngles, kOrganizeSeconds);
  engine::Ref<engine::Rigidbody> body = rb;
  // A kinematic piece sweeping through the others would fling them off the table: it passes
  // through them while it flies.
  engine::Ref<engine::Collider> collider = GetComponent<engine::Collider>();
  const bool wasTrigger = collider && collider->isTrigger();
  if (collider) collider->SetIsTrigger(true);
  // The callback captures references instead of `this` and tests them, because it runs half a
  // second later. The collider gets back the trigger state it had before the flight.
  engine::Tweens::Move(transform(), pos, kOrganizeSeconds).WithEase(engine::Ease::Linear).WhenCompleted([body, collider, wasTrigger] {
    if (collider) collider->SetIsTrigger(wasTrigger);
    if (!body) return;
    // Physics takes the body back first; then its motion is cleared and its rotation freed, so it
    // settles from rest.
    body->SetIsKinematic(false);
    // It lands where it flew to: the flight's speed is not kept.
    body->SetVelocity(glm::vec3(0.0f));
    body->SetAngularVelocity(glm::vec3(0.0f));
    body->SetConstraints(engine::Freeze::None);
  });
}

// Pieces without a skinned renderer take the coin pose here, whatever their value, unlike in
// ThrowYourself.
void MoneyBase::OrganizeYourself(glm::vec3 pos) { FlyTo(pos, HasPlainRenderer() ? kCoinFlatAngles : kBillFlatAngles); }
