/*
 * Fills a row of baskets: collects candidate items in ActiveModels, places a model for each basket
 * and writes the item and price into the basket, its tag and the running topValue.
 * StartItemSpawn() picks the candidates by game mode and passes control to SpawnItems() or
 * SpawnRandomItems(), which both end in SetBucket(). In a no-change challenge ActiveModels then
 * shrinks as SpawnRandomItemForBucket() hands out replacements. The pool and the pipe are started
 * once, after the first row that gets items.
 */
#include "game/baskets/item_manager.h"

#include <algorithm>

#include "engine/core/debug.h"
#include "engine/core/random.h"
#include "engine/tween/tweens.h"
#include "game/baskets/bucket.h"
#include "game/baskets/bucket_lid.h"
#include "game/baskets/bucket_manager.h"
#include "game/baskets/price_ui.h"
#include "game/challenge/achievement_manager.h"
#include "game/level/game_play_manager.h"
#include "game/level/level_hooks.h"
#include "game/level/level_manager.h"
#include "game/money/object_pooler.h"
#include "game/money/pipe_movement.h"
#include "game/tools/extentions/list_extentions.h"

namespace {
constexpr float kGrowSeconds = 0.5f;
// The first row of a no-change challenge.
constexpr std::size_t kNoChangeFirstRow = 3;
// Levels draw from the whole catalogue once this few unowned items are left.
constexpr std::size_t kFewUnowned = 2;

const Level* PlayedLevel() {
  const LevelManager* levels = LevelManager::Instance.get();
  return levels ? levels->ActiveLevel() : nullptr;
}

// An empty result can mean no level manager, no level list or an empty catalogue. Null entries are
// dropped, so callers can dereference each pointer.
std::vector<const Item*> Catalogue() {
  const LevelManager* levels = LevelManager::Instance.get();
  std::vector<const Item*> items;
  if (!levels || !levels->levelParent) return items;
  for (const auto& item : levels->levelParent->AllItemList) {
    if (item) items.push_back(item.get());
  }
  return items;
}
}  // namespace

void ItemManager::Awake() {
  // The first instance to wake takes the role; later ones leave it alone while Instance is set.
  if (!Instance) Instance = this;
}

std::vector<const Item*> ItemManager::GetActiveItems() const {
  std::vector<const Item*> owned;
  for (const Item* item : Catalogue()) {
    if (item->IsUnlock()) owned.push_back(item);
  }
  // SpawnItems() deals in list order, so this shuffle is what varies the row of a no-change
  // challenge.
  return FeskTools::Extentions::ListExtentions::Shuffle(owned);
}

void ItemManager::StartItemSpawn() {
  bucketList = BucketManager::Instance ? BucketManager::Instance->BucketList : std::vector<engine::Ref<Bucket>>{};
  const Level* level = PlayedLevel();
  const bool first = firstItemSpawn;
  if (AchievementManager::Playing(GameMode::noChange)) {
    // A no-change challenge deals its row once; after that its baskets are refilled one at a time
    // from what is left in ActiveModels.
    if (!first) return;
    ActiveModels = GetActiveItems();
  } else if (level && level->isRandomItems) {
    if (GamePlayManager::Instance && GamePlayManager::Instance->gameType == GameType::moneyToCrypto) {
      ActiveModels = CryptoModels;
    } else {
      const std::vector<const Item*> all = Catalogue();
      ActiveModels.clear();
      std::copy_if(all.begin(), all.end(), std::back_inserter(ActiveModels), [](const Item* item) { return !item->IsUnlock(); });
      // Three unowned items are the fewest that are not mixed with owned ones, and also the fewest
      // for which DrawIndex() can avoid both the neighbour and the first basket.
      if (ActiveModels.size() <= kFewUnowned) ActiveModels = all;
    }
  } else if (level) {
    ActiveModels.clear();
    for (const auto& item : level->ItemsOnLevel) {
      if (item) ActiveModels.push_back(item.get());
    }
  }
  if (ActiveModels.empty()) {
    engine::Debug::LogError("Level " + (level ? level->id() : std::string("(none)")) +
                            " has no items to sell: its baskets stay empty");
    // Leaving here keeps firstItemSpawn set and the pool and pipe untouched, so a later row that
    // has items still counts as the first.
    return;
  }
  if (AchievementManager::Playing(GameMode::noChange)) {
    SpawnItems();
    // The first three items leave the list so that they are not handed out again as replacements:
    // of five owned items two remain, of three or fewer none.
    ActiveModels.erase(ActiveModels.begin(), ActiveModels.begin() + static_cast<std::ptrdiff_t>(
                                                                        std::min(kNoChangeFirstRow, ActiveModels.size())));
  } else if (level->isRandomItems) {
    SpawnRandomItems();
  } else {
    SpawnItems();
  }
  if (!first) return;
  firstItemSpawn = false;
  // Has to follow the spawn above, because SetBucket() is what adds the prices to topValue.
  if (ObjectPooler::SharedInstance) ObjectPooler::SharedInstance->StartObjectPool(topValue);
  if (PipeMovement::Instance) PipeMovement::Instance->GoDown();
}

engine::GameObject* ItemManager::PlaceModel(const Item& item, Bucket& bucket, bool grow) {
  const glm::vec3 at = bucket.itemCreatePos ? bucket.itemCreatePos->position() : bucket.transform()->position();
  engine::GameObject* model = engine::Instantiate(item.itemModel, transform(), at, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  // The basket's item spot gives the size the item shows at behind it.
  if (model && bucket.itemCreatePos) model->transform()->SetLocalScale(model->transform()->localScale() * bucket.itemCreatePos->localScale());
  if (model && grow) {
    // The full size is read before the scale is set to zero, or the tween would have nothing to
    // grow to.
    const glm::vec3 size = model->transform()->localScale();
    model->transform()->SetLocalScale(glm::vec3(0.0f));
    engine::Tweens::Scale(model->transform(), size, kGrowSeconds).WithEase(engine::Ease::OutBack);
  }
  return model;
}

void ItemManager::SpawnItems() {
  for (std::size_t i = 0; i < bucketList.size(); ++i) {
    Bucket* bucket = bucketList[i].get();
    if (!bucket || ActiveModels.empty()) continue;
    // A row longer than its candidates gives them out again from the first.
    const Item& item = *ActiveModels[i % ActiveModels.size()];
    SetBucket(*bucket, item, PlaceModel(item, *bucket, true));
  }
}

// Redraws until the index differs from the last one drawn and, with three or more candidates, from
// basket 0's as well. Two candidates simply alternate, such as 0, 1, 0, and a single one goes to
// the whole row. Testing against both with only two candidates could bar both values and loop for
// ever.
int ItemManager::DrawIndex(int i) {
  const int count = static_cast<int>(ActiveModels.size());
  int index = engine::Random::Range(0, count);
  if (i > 0) {
    // Neighbours and the first basket differ while there are enough candidates to choose from.
    if (count >= 3) {
      while (index == lastIndex || index == firstIndex) index = engine::Random::Range(0, count);
    } else if (count == 2) {
      while (index == lastIndex) index = engine::Random::Range(0, count);
    }
  }
  if (i == 0) firstIndex = index;
  lastIndex = index;
  return index;
}

void ItemManager::SpawnRandomItems() {
  for (std::size_t i = 0; i < bucketList.size(); ++i) {
    Bucket* bucket = bucketList[i].get();
    if (!bucket) continue;
    const Item& item = *ActiveModels[static_cast<std::size_t>(DrawIndex(static_cast<int>(i)))];
    SetBucket(*bucket, item, PlaceModel(item, *bucket, false));
  }
}

void ItemManager::SetBucket(Bucket& bucket, const Item& item, engine::GameObject* itemModel) {
  if (itemModel) itemModel->SetActive(true);
  float price = item.itemValue;
  const AchievementLevel* noChange = AchievementManager::Playing(GameMode::noChange);
  if (noChange && !noChange->itemPrices.empty()) {
    // Prices are used in order and start over: with four prices, the sixth basket set has a count
    // of 5 and takes index 1. Replacements go on with the same count.
    price = noChange->itemPrices[static_cast<std::size_t>(achievementItemCount) % noChange->itemPrices.size()];
    ++achievementItemCount;
  }
  bucket.itemCost = price;
  bucket.firstItemCost = price;
  bucket.myItemModel = itemModel ? itemModel->transform() : nullptr;
  // Has to be set before UpdateMoneyTxt() below, which reads the catalogue price through it for
  // the old-price text.
  bucket.myItem = &item;
  if (bucket.price) {
    bucket.price->UpdateItemTxt(item.itemName);
    bucket.price->UpdateMoneyTxt(price);
  }
  topValue += price;
  GamePlayManager* gamePlay = GamePlayManager::Instance.get();
  if (gamePlay) gamePlay->basketItems.push_back(&item);

  const LevelHooks& hooks = LevelHooks::Current();
  if (item.IsGoldenBoxItem && !AchievementManager::Running() && hooks.createVipBucket.CheckFilled()) {
    // Hidden before the hook runs, since a box would stand in its place. If no box comes back, the
    // model is shown again and the basket is finished as a plain one.
    if (itemModel) itemModel->SetActive(false);
    if (engine::GameObject* box = hooks.createVipBucket(bucket, item, itemModel)) {
      IsVip = true;
      VipBucket = box;
      if (gamePlay) gamePlay->vipSale = GamePlayManager::VipSale{&item, false};
      return;
    }
    if (itemModel) itemModel->SetActive(true);
  }
  if (bucket.bucketLid) bucket.bucketLid->UpdateBucketModel(false);
}

void ItemManager::SpawnRandomItemForBucket(Bucket& bucket) {
  if (ActiveModels.empty()) return;
  // The clamp keeps the index inside a list that shrinks with each replacement; the caller has to
  // have left at least one candidate, or the upper bound would be -1.
  const auto index = static_cast<std::size_t>(std::clamp(achievementItemIndex, 0, static_cast<int>(ActiveModels.size()) - 1));
  const Item& item = *ActiveModels[index];
  SetBucket(bucket, item, PlaceModel(item, bucket, true));
  ActiveModels.erase(ActiveModels.begin() + static_cast<std::ptrdiff_t>(index));
}

void ItemManager::SpawnPurchasedItemForNoChangeLevel(Bucket& bucket) {
  if (ActiveModels.empty()) return;
  SpawnRandomItemForBucket(bucket);
  // The removal already moves the next candidate into this index, so stepping on skips one. With
  // A, B, C, D, E left, the replacements are A, C, E, and then, after the wrap to 0, B and D.
  ++achievementItemIndex;
  if (achievementItemIndex >= static_cast<int>(ActiveModels.size())) achievementItemIndex = 0;
}
