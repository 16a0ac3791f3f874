#pragma once

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/core/templates.h"
#include "engine/core/transform.h"

class Bucket;

// Builds the level's row of baskets when the level opens, then has the items given out.
class BucketSpawner : public engine::Behaviour {
 public:
  static inline engine::Ref<BucketSpawner> Instance;
  // Baskets stand 1.5 apart.
  static constexpr float kSpacing = 1.5f;

  engine::Template bucketTemplate;
  engine::Ref<engine::Transform> bucketParent;
  int bucketSpawnAmount = 3;

  // Builds the row of the level being played (its basket count) and has the item manager give out
  // the items.
  void StartBucketSpawn();
  // A replacement (bonusLevelSpawn) is made only in a no-change challenge with items left.
  Bucket* SpawnBucket(float xPosition, bool bonusLevelSpawn);
  // The horizontal places of a row of `count` baskets, in spawn order: the middle one of an
  // odd row first, then the left side outward, then the right side outward.
  static std::vector<float> RowPositions(int count);

  void Awake() override;
  void Start() override;

 private:
  engine::Subscription gameStart_;
};
