#pragma once

#include <memory>
#include <string>

#include "engine/data/data_asset.h"
#include "engine/data/data_fields.h"

// A skin of the piggy bank, bought and selected in the home shop.
class AnimalBank : public engine::DataAsset {
 public:
  std::string AnimalBankName;
  // Owned without buying.
  bool IsDefault = false;
  std::shared_ptr<engine::Sprite> ShopImage;
  float MarketValue = 10;

  // A default skin always reads owned.
  bool IsUnlock() const;
  void SetIsUnlock(bool value) const;
  bool IsSelected() const;
  void SetIsSelected(bool value) const;

  // The fields its data file is read with.
  static void DeclareFields(engine::DataFields<AnimalBank>& fields);
};
