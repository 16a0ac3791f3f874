#include "game/baskets/bucket_spawner.h"

#include "engine/tween/tweens.h"
#include "game/baskets/bucket.h"
#include "game/baskets/bucket_lid.h"
#include "game/baskets/bucket_manager.h"
#include "game/baskets/item_manager.h"
#include "game/challenge/achievement_manager.h"
#include "game/level/game_play_manager.h"
#include "game/level/level_manager.h"

namespace {
constexpr float kLidGrowSeconds = 0.5f;
}  // namespace

void BucketSpawner::Awake() {
  if (!Instance) Instance = this;
}

void BucketSpawner::Start() {
  if (GamePlayManager::Instance) gameStart_ = GamePlayManager::Instance->OnGameStart.Subscribe([this] { StartBucketSpawn(); });
}

std::vector<float> BucketSpawner::RowPositions(int count) {
  std::vector<float> positions;
  if (count <= 0) return positions;
  if (count % 2 == 1) {
    positions.push_back(0.0f);
    const int half = (count - 1) / 2;
    for (int i = 1; i < count; ++i) {
      positions.push_back(i <= half ? -kSpacing * static_cast<float>(i) : kSpacing * static_cast<float>(i - half));
    }
  } else {
    const int half = count / 2;
    for (int i = 1; i <= count; ++i) {
      positions.push_back(i <= half ? -kSpacing * static_cast<float>(i) + kSpacing / 2
                                    : kSpacing * static_cast<float>(i - half) - kSpacing / 2);
    }
  }
  return positions;
}

void BucketSpawner::StartBucketSpawn() {
  const LevelManager* levels = LevelManager::Instance.get();
  const Level* level = levels ? levels->ActiveLevel() : nullptr;
  if (level) bucketSpawnAmount = level->bucketSpawnAmount;
  for (const float x : RowPositions(bucketSpawnAmount)) SpawnBucket(x, false);
  if (ItemManager::Instance) ItemManager::Instance->StartItemSpawn();
}

Bucket* BucketSpawner::SpawnBucket(float xPosition, bool bonusLevelSpawn) {
  ItemManager* items = ItemManager::Instance.get();
  const bool replacement = bonusLevelSpawn && AchievementManager::Playing(GameMode::noChange);
  if (replacement && (!items || !items->HasNoChangeCandidates())) return nullptr;
  engine::GameObject* object = engine::Instantiate(bucketTemplate, bucketParent.get());
  Bucket* bucket = object ? object->GetComponent<Bucket>() : nullptr;
  if (!bucket) {
    engine::Debug::LogError("The basket template '" + bucketTemplate.name() + "' makes no basket");
    return nullptr;
  }
  if (BucketLid* model = bucket->bucketLid.get()) {
    const glm::vec3 size = model->transform()->localScale();
    model->transform()->SetLocalScale(glm::vec3(0.0f));
    engine::Tweens::Scale(model->transform(), size, kLidGrowSeconds).WithEase(engine::Ease::OutBack);
  }
  glm::vec3 place = object->transform()->localPosition();
  place.x = xPosition;
  object->transform()->SetLocalPosition(place);
  if (BucketManager::Instance) BucketManager::Instance->BucketList.push_back(bucket);
  if (replacement) items->SpawnPurchasedItemForNoChangeLevel(*bucket);
  return bucket;
}
