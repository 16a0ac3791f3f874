#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/data/asset_ref.h"
#include "engine/data/data_asset.h"
#include "engine/data/data_fields.h"
#include "game/baskets/item.h"
#include "game/level/level.h"

// A box on the gift-box bar. Once unlocked, its levels are played in order in place of the
// normal levels until two of them are won.
class GiftBox : public engine::DataAsset {
 public:
  // What the box grants when it opens.
  std::vector<engine::AssetRef<Item>> giftItems;
  std::vector<engine::AssetRef<Level>> giftBoxLevels;
  std::shared_ptr<engine::Sprite> giftBoxTypeSprite;
  // The suffix of its stored values.
  std::string giftBoxName;

  // Whether the box is unlocked, and whether two of its levels are won; stored under the box's
  // name.
  bool IsUnlock() const;
  void SetIsUnlock(bool value) const;
  bool IsLevelsDone() const;
  void SetIsLevelsDone(bool value) const;
  // Index of the box's next level; a negative stored index reads as 0.
  int giftBoxLevelIndex() const;
  void SetGiftBoxLevelIndex(int value) const;

  // The level to play while the box is unlocked and not done; none otherwise, and none when
  // the stored index lies past the box's levels (the box counts as done).
  const Level* PendingLevel() const;

  // The fields its data file is read with.
  static void DeclareFields(engine::DataFields<GiftBox>& fields);
};
