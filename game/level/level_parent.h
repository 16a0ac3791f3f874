#pragma once

#include <vector>

#include "engine/data/asset_ref.h"
#include "engine/data/data_asset.h"
#include "engine/data/data_fields.h"
#include "game/baskets/item.h"
#include "game/level/gift_box.h"
#include "game/level/level.h"
#include "game/piggy_bank/animal_bank.h"

// The root of the game's level data.
class LevelParent : public engine::DataAsset {
 public:
  // The normal levels in play order.
  std::vector<engine::AssetRef<Level>> AllLevelList;
  std::vector<engine::AssetRef<GiftBox>> GiftBoxes;
  // The item catalogue.
  std::vector<engine::AssetRef<Item>> AllItemList;
  // The piggy-bank skins.
  std::vector<engine::AssetRef<AnimalBank>> AllAnimalBanks;

  // The levels and gift boxes the lists name, in list order.
  std::vector<const Level*> Levels() const;
  std::vector<const GiftBox*> GiftBoxList() const;

  // The fields its data file is read with.
  static void DeclareFields(engine::DataFields<LevelParent>& fields);
};
