/*
 * Stores a look's unlock flag in the player's data and names the fields that its data file fills.
 */
#include "game/screens/skin.h"

#include "game/player/data_manager.h"
#include "game/player/stored_keys.h"

// The key is built from skinName, so looks sharing a name share the flag; one never stored reads
// as locked.
bool Skin::IsUnlock() const { return DataManager::GetFlag(DataManager::AssetKey(StoredKeys::UnlockKey, skinName), false); }
void Skin::SetIsUnlock(bool value) const { DataManager::SetFlag(DataManager::AssetKey(StoredKeys::UnlockKey, skinName), value); }

void Skin::DeclareFields(engine::DataFields<Skin>& fields) {
  fields.Add("skinName", &Skin::skinName)
      .Add("tableMat", &Skin::tableMat)
      .Add("moneyAreaMat", &Skin::moneyAreaMat)
      .Add("boxHolderMats", &Skin::boxHolderMats)
      .Add("boxLidMat", &Skin::boxLidMat)
      .Add("boxMats", &Skin::boxMats);
}
