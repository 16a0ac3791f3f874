#pragma once

#include <memory>
#include <string>

#include "engine/data/data_asset.h"
#include "engine/data/data_fields.h"

// A catalogue entry of a thing for sale. Its owned and shelved flags live in the store under
// its name.
class Item : public engine::DataAsset {
 public:
  std::shared_ptr<engine::Sprite> itemSprite;
  // The 3D model placed on the basket and on the shelves.
  engine::Template itemModel;
  std::string itemName;
  // Catalogue price; also the old price on the discount label.
  float itemValue = 0;
  // Sold in a VIP basket.
  bool IsGoldenBoxItem = false;

  // Whether the player owns the item, and whether it stands on its shelf in the room; stored under
  // the item's name.
  bool IsUnlock() const;
  void SetIsUnlock(bool value) const;
  bool IsAligned() const;
  void SetIsAligned(bool value) const;

  // The fields its data file is read with.
  static void DeclareFields(engine::DataFields<Item>& fields);
};
