#pragma once

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/rendering/renderer.h"

class Bucket;
class MoneyBase;

// The basket's model: the box, the lid that closes when the basket is bought and the bought
// stamp, in a normal and a VIP variant.
class BucketLid : public engine::Behaviour {
 public:
  engine::Ref<Bucket> myBucket;
  engine::Ref<engine::Renderer> boxMesh;
  engine::Ref<engine::Renderer> boxLid;
  engine::Ref<engine::GameObject> boughtStamp;
  engine::Ref<engine::GameObject> vipBoughtStamp;
  engine::Ref<engine::GameObject> VipBucketModel;
  engine::Ref<engine::GameObject> VipBucketLid;
  engine::Ref<engine::GameObject> NormalBucketModel;
  bool isVip = false;

  // Closes the lid over the pieces inside; they stop being drawn once it has landed.
  void CloseBasket(std::vector<engine::Ref<MoneyBase>> pieces);
  // The box and lid take the active level's look.
  void InitializeBoxMaterials();
  void UpdateBucketModel(bool isVipBucket);

  void Start() override;
};
