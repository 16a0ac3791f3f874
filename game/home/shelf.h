#pragma once

#include <string>
#include <vector>

#include "engine/data/data_asset.h"
#include "engine/data/data_fields.h"
#include "game/player/stored_keys.h"

// A shelf of the home room: its name (the suffix of its stored upgrade count) and the price of
// each box upgrade in turn.
class Shelf : public engine::DataAsset {
 public:
  std::string shlefName;
  // The price of the 1st, 2nd, ... upgrade.
  std::vector<float> shelfBoxUpgradeMoneys;
  std::string shelfBoxUpgradeCountKey = StoredKeys::ShelfBoxUpgradeCountKey;

  // Upgrades bought so far.
  int ShelfBoxUpgradeCount() const;
  void SetShelfBoxUpgradeCount(int value) const;

  // The fields its data file is read with.
  static void DeclareFields(engine::DataFields<Shelf>& fields);
};
