/*
 * Reads and writes a shelf's upgrade count in the player's store under a key built from shlefName,
 * so shelves need distinct names, and a renamed shelf no longer finds its old count.
 */
#include "game/home/shelf.h"

#include "game/player/data_manager.h"

int Shelf::ShelfBoxUpgradeCount() const { return DataManager::GetInt(DataManager::AssetKey(shelfBoxUpgradeCountKey, shlefName), 0); }

void Shelf::SetShelfBoxUpgradeCount(int value) const {
  DataManager::SetInt(DataManager::AssetKey(shelfBoxUpgradeCountKey, shlefName), value);
}

void Shelf::DeclareFields(engine::DataFields<Shelf>& fields) {
  fields.Add("shlefName", &Shelf::shlefName)
      .Add("shelfBoxUpgradeMoneys", &Shelf::shelfBoxUpgradeMoneys)
      .Add("shelfBoxUpgradeCountKey", &Shelf::shelfBoxUpgradeCountKey, std::string(StoredKeys::ShelfBoxUpgradeCountKey));
}
