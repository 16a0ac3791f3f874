#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"

// The money table's reference points: the corners of the landing rectangle of thrown pieces,
// its middle (where dealt change flies) and the VIP basket's spot. One per scene: a later one
// destroys its object.
class MoneyArea : public engine::Behaviour {
 public:
  static inline engine::Ref<MoneyArea> Instance;

  engine::Ref<engine::Transform> moneyAreaLeftDown;
  engine::Ref<engine::Transform> moneyAreaMiddle;
  engine::Ref<engine::Transform> moneyAreaRightUp;
  engine::Ref<engine::Transform> VipBucketPos;
  // Shown while the VIP box stands in the middle; hidden on the first frame.
  engine::Ref<engine::GameObject> VipBucketPlane;

  void Awake() override;
  void Start() override;
};
