#pragma once

#include <glm/glm.hpp>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/physics/rigidbody.h"
#include "engine/rendering/mesh_renderer.h"
#include "engine/rendering/skinned_mesh_renderer.h"

class Bucket;
namespace engine {
class Collider;
}

// Something that lies on the money table and can be dragged: a bill or coin, a coupon or a
// reward pickup. Its object also carries a body, a collider and either a skinned mesh renderer
// (bills, which bend) or a plain one (coins and flat pickups). The operations are the motions
// the piece makes when asked.
class MoneyBase : public engine::Behaviour {
 public:
  // Baskets, the table's rim and the piggy bank react only to objects with this tag.
  static constexpr const char* kMoneyTag = "Money";
  static constexpr const char* kUntagged = "Untagged";
  static constexpr int kPickableLayer = 0;
  // Ignored by the pick ray: change not yet thrown, completed pieces, trigger volumes.
  static constexpr int kIgnoreRaycastLayer = 2;
  // Pieces bursting out of the cracked piggy bank.
  static constexpr int kPiggyBurstLayer = 9;

  // A throw onto the table (ThrowYourself): the piece turns flat for its kind, flies at a
  // random point of the table at this height, and spins at kSpinLimit radians per second about
  // an axis drawn from three numbers in [-kSpinDraw, kSpinDraw].
  static inline const glm::vec3 kCoinThrowAngles{90.0f, 0.0f, 0.0f};
  static inline const glm::vec3 kBillThrowAngles{0.0f, -90.0f, 0.0f};
  static constexpr float kLandingHeight = 0.1f;
  static constexpr int kSpinDraw = 200;
  static constexpr float kSpinLimit = 7;

  engine::Ref<engine::Rigidbody> rb;
  // Paid into a basket that is now bought; dragging and baskets ignore it from then on.
  bool isDone = false;
  // Lies in an unbought basket.
  bool isInside = false;
  engine::Ref<Bucket> myBucket;
  glm::vec3 firstScale{1.0f};
  engine::Ref<engine::SkinnedMeshRenderer> skinnedMeshRenderer;
  // Set only when there is no skinned mesh renderer.
  engine::Ref<engine::MeshRenderer> meshRenderer;
  // Currency units (bills, coins, fixed coupons) or percent (percentage coupons).
  float baseValue = 0;
  float moneyScaleAnimDuration = 0.2f;
  // The last landing point chosen by ThrowYourself.
  float randomX = 0;
  float randomZ = 0;

  // Hides the piece's renderer (the skinned one when it has one); the piece stays active.
  void DisableMeshRenderer();
  // The piece lands in `bucket`: it stops, shrinks to its basket size and keeps within the basket's
  // rim.
  void EnterBucket(Bucket* bucket);
  // Pulls the piece over its basket's lid when it lies more than 0.4 off on either axis.
  void CheckBucketBorder();
  void ExitBucket();
  void CompleteBucket(Bucket* bucket);
  // Sends the piece to a random point of the money area with a random spin.
  void ThrowYourself();
  // Flies flat onto a stack point.
  void OrganizeYourself(glm::vec3 pos);
  // The player picked the piece.
  virtual void OnMoneySelected() {}

  // The piece a touching collider belongs to, when it is tagged as money; else null.
  static MoneyBase* TouchedBy(engine::Collider* other);

  void Awake() override;

 protected:
  // Coins and flat pickups have a plain mesh renderer; bills a skinned one.
  bool HasPlainRenderer() const { return !skinnedMeshRenderer; }
  // Flies onto `pos` turning to `eulerAngles`, then falls free again.
  void FlyTo(glm::vec3 pos, glm::vec3 eulerAngles);
};
