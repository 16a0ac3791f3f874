#pragma once

#include <vector>

#include "engine/data/asset_ref.h"
#include "engine/data/data_asset.h"
#include "engine/data/data_fields.h"
#include "game/baskets/item.h"
#include "game/home/shelf.h"

// One shelf of the home room with the item spots on it, left to right.
struct RoomShelfLayout {
  engine::AssetRef<Shelf> shelf;
  std::vector<engine::AssetRef<Item>> shelfItems;
  static void DeclareFields(engine::DataFields<RoomShelfLayout>& fields);
};

// The home room: its shelves from left to right.
class HomeRoomLayout : public engine::DataAsset {
 public:
  std::vector<RoomShelfLayout> roomShelves;

  // The fields its data file is read with.
  static void DeclareFields(engine::DataFields<HomeRoomLayout>& fields);
};
