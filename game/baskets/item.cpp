/*
 * Keeps an item's two flags in DataManager, under keys that AssetKey() builds from a StoredKeys
 * entry and itemName, and lists the fields of its data.
 */
#include "game/baskets/item.h"

#include "game/player/data_manager.h"
#include "game/player/stored_keys.h"

// Reads false until the flag is first set. Items with the same itemName share both flags, and a
// renamed item starts without them.
bool Item::IsUnlock() const { return DataManager::GetFlag(DataManager::AssetKey(StoredKeys::UnlockKey, itemName), false); }
void Item::SetIsUnlock(bool value) const { DataManager::SetFlag(DataManager::AssetKey(StoredKeys::UnlockKey, itemName), value); }
bool Item::IsAligned() const { return DataManager::GetFlag(DataManager::AssetKey(StoredKeys::AlignedKey, itemName), false); }
void Item::SetIsAligned(bool value) const {
  DataManager::SetFlag(DataManager::AssetKey(StoredKeys::AlignedKey, itemName), value);
}

void Item::DeclareFields(engine::DataFields<Item>& fields) {
  fields.Add("itemSprite", &Item::itemSprite, nullptr)
      .Add("itemModel", &Item::itemModel)
      .Add("itemName", &Item::itemName)
      .Add("itemValue", &Item::itemValue)
      .Add("IsGoldenBoxItem", &Item::IsGoldenBoxItem, false);
}
