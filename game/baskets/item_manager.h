#pragma once

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/templates.h"
#include "game/baskets/item.h"

class Bucket;

// Gives each basket of the row an item and a price, sums the prices given out (topValue,
// which sizes the money pool and the start money), and on the first row fills the pool and
// lowers the money pipe.
class ItemManager : public engine::Behaviour {
 public:
  static inline engine::Ref<ItemManager> Instance;

  // The VIP basket of the level, when one was made.
  engine::Ref<engine::GameObject> VipBucket;
  engine::Template VipBucketTemplate;
  // The catalogue of the moneyToCrypto game type.
  std::vector<const Item*> CryptoModels;
  // The candidates of this level.
  std::vector<const Item*> ActiveModels;
  float topValue = 0;
  bool IsVip = false;
  std::vector<engine::Ref<Bucket>> bucketList;
  bool firstItemSpawn = true;
  int firstIndex = 0;
  int lastIndex = 0;
  int achievementItemIndex = 0;
  int achievementItemCount = 0;

  // Gives the row's baskets their items and prices for the level being played (the first row also
  // fills the pool and throws the start money); a level with no candidates logs an error and gives
  // nothing.
  void StartItemSpawn();
  // The owned catalogue items, shuffled.
  std::vector<const Item*> GetActiveItems() const;
  void SpawnItems();
  void SpawnRandomItems();
  void SetBucket(Bucket& bucket, const Item& item, engine::GameObject* itemModel);
  void SpawnRandomItemForBucket(Bucket& bucket);
  void SpawnPurchasedItemForNoChangeLevel(Bucket& bucket);
  // A no-change challenge has candidates left for replacements.
  bool HasNoChangeCandidates() const { return !ActiveModels.empty(); }

  void Awake() override;

 private:
  engine::GameObject* PlaceModel(const Item& item, Bucket& bucket, bool grow);
  // The index of the next random draw for basket `i`.
  int DrawIndex(int i);
};
