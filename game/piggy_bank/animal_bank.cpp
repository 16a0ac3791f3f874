/*
 * Keeps a skin's owned and selected state in stored flags keyed by AnimalBankName, not in the
 * asset, which is why the setters can be const; a changed name reads different flags.
 */
#include "game/piggy_bank/animal_bank.h"

#include "game/player/data_manager.h"
#include "game/player/stored_keys.h"

bool AnimalBank::IsUnlock() const {
  return IsDefault || DataManager::GetFlag(DataManager::AssetKey(StoredKeys::UnlockKey, AnimalBankName), false);
}
void AnimalBank::SetIsUnlock(bool value) const {
  DataManager::SetFlag(DataManager::AssetKey(StoredKeys::UnlockKey, AnimalBankName), value);
}
bool AnimalBank::IsSelected() const {
  return DataManager::GetFlag(DataManager::AssetKey(StoredKeys::SelectedKey, AnimalBankName), false);
}
// Writes this skin's flag alone; deselecting the previous skin is up to the caller.
void AnimalBank::SetIsSelected(bool value) const {
  DataManager::SetFlag(DataManager::AssetKey(StoredKeys::SelectedKey, AnimalBankName), value);
}

void AnimalBank::DeclareFields(engine::DataFields<AnimalBank>& fields) {
  fields.Add("AnimalBankName", &AnimalBank::AnimalBankName)
      .Add("IsDefault", &AnimalBank::IsDefault, false)
      .Add("ShopImage", &AnimalBank::ShopImage, nullptr)
      .Add("MarketValue", &AnimalBank::MarketValue, 10.0f);
}
