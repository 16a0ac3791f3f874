/*
 * Keeps a pickup's count in the player's stored data instead of in the asset, and pairs the enum
 * values with their names. The getter and the setter build the same key from itemName, so a change
 * to one must be made in both.
 */
#include "game/content/inventory_item.h"

#include "game/player/data_manager.h"
#include "game/player/stored_keys.h"

std::array<engine::EnumName<ItemType>, 3> EnumNames(ItemType) {
  return {{{"Coupon", ItemType::Coupon}, {"Gold", ItemType::Gold}, {"Coin", ItemType::Coin}}};
}

std::array<engine::EnumName<CouponType>, 9> EnumNames(CouponType) {
  return {{{"Ten", CouponType::Ten},
           {"Twenty", CouponType::Twenty},
           {"Thirty", CouponType::Thirty},
           {"Forty", CouponType::Forty},
           {"Fifty", CouponType::Fifty},
           {"Sixty", CouponType::Sixty},
           {"Seventy", CouponType::Seventy},
           {"Eighty", CouponType::Eighty},
           {"Ninety", CouponType::Ninety}}};
}

// A pickup with no stored count reads as 0.
int InventoryItem::ItemCount() const { return DataManager::GetInt(DataManager::AssetKey(StoredKeys::ItemCountKey, itemName), 0); }
void InventoryItem::SetItemCount(int value) const {
  DataManager::SetInt(DataManager::AssetKey(StoredKeys::ItemCountKey, itemName), value);
}

void CouponItem::DeclareFields(engine::DataFields<CouponItem>& fields) {
  DeclareItemFields(fields);
  fields.Add("couponType", &CouponItem::couponType);
}
