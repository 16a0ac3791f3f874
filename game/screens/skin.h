#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/data/data_asset.h"
#include "engine/data/data_fields.h"
#include "engine/rendering/material.h"

// The materials of one table look, worn by the levels that name it.
class Skin : public engine::DataAsset {
 public:
  std::string skinName;
  std::shared_ptr<engine::Material> tableMat;
  std::shared_ptr<engine::Material> moneyAreaMat;
  std::vector<std::shared_ptr<engine::Material>> boxHolderMats;
  std::shared_ptr<engine::Material> boxLidMat;
  std::vector<std::shared_ptr<engine::Material>> boxMats;

  // The owned flag of the look; nothing in the game reads or writes it yet.
  bool IsUnlock() const;
  void SetIsUnlock(bool value) const;

  // The fields its data file is read with.
  static void DeclareFields(engine::DataFields<Skin>& fields);
};
