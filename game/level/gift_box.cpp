/*
 * Keeps a gift box's progress in the player store, under keys built from a prefix and giftBoxName.
 * The asset itself never changes, which is why the setters are const, and boxes given the same
 * name would share their progress. PendingLevel combines the three stored values into the level to
 * play.
 */
#include "game/level/gift_box.h"

#include <algorithm>

#include "game/player/data_manager.h"
#include "game/player/stored_keys.h"

namespace {
std::string Key(const char* prefix, const std::string& name) { return DataManager::AssetKey(prefix, name); }
}  // namespace

bool GiftBox::IsUnlock() const { return DataManager::GetFlag(Key(StoredKeys::UnlockKey, giftBoxName), false); }
void GiftBox::SetIsUnlock(bool value) const { DataManager::SetFlag(Key(StoredKeys::UnlockKey, giftBoxName), value); }
bool GiftBox::IsLevelsDone() const { return DataManager::GetFlag(Key(StoredKeys::LevelsDoneKey, giftBoxName), false); }
void GiftBox::SetIsLevelsDone(bool value) const {
  DataManager::SetFlag(Key(StoredKeys::LevelsDoneKey, giftBoxName), value);
}
int GiftBox::giftBoxLevelIndex() const {
  return std::max(0, DataManager::GetInt(Key(StoredKeys::GiftBoxLevelIndexKey, giftBoxName), 0));
}
void GiftBox::SetGiftBoxLevelIndex(int value) const {
  DataManager::SetInt(Key(StoredKeys::GiftBoxLevelIndexKey, giftBoxName), value);
}

const Level* GiftBox::PendingLevel() const {
  if (!IsUnlock() || IsLevelsDone()) return nullptr;
  // The getter never answers below 0, so the unsigned cast cannot wrap. With three levels, index 2
  // gives the last and index 3 gives none.
  const auto index = static_cast<std::size_t>(giftBoxLevelIndex());
  return index < giftBoxLevels.size() ? giftBoxLevels[index].get() : nullptr;
}

void GiftBox::DeclareFields(engine::DataFields<GiftBox>& fields) {
  fields.Add("giftItems", &GiftBox::giftItems, {})
      .Add("giftBoxLevels", &GiftBox::giftBoxLevels)
      .Add("giftBoxTypeSprite", &GiftBox::giftBoxTypeSprite, nullptr)
      .Add("giftBoxName", &GiftBox::giftBoxName);
}
