#pragma once

#include <array>
#include <memory>
#include <string>

#include "engine/core/templates.h"
#include "engine/data/data_asset.h"
#include "engine/data/data_fields.h"

enum class ItemType { Coupon = 0, Gold = 1, Coin = 2 };
std::array<engine::EnumName<ItemType>, 3> EnumNames(ItemType);

enum class CouponType { Ten = 0, Twenty = 1, Thirty = 2, Forty = 3, Fifty = 4, Sixty = 5, Seventy = 6, Eighty = 7, Ninety = 8 };
std::array<engine::EnumName<CouponType>, 9> EnumNames(CouponType);

// A pickup a scratch card can grant; the next level throws the stored count of it onto the
// table.
class InventoryItem : public engine::DataAsset {
 public:
  std::string itemName;
  std::shared_ptr<engine::Sprite> itemSprite;
  // What is thrown onto the table.
  engine::Template itemTemplate;
  ItemType itemType = ItemType::Coupon;

  // How many of the pickup the player holds (stored under its name); the next level throws that
  // many.
  int ItemCount() const;
  void SetItemCount(int value) const;

  // The fields its data file is read with.
  static void DeclareFields(engine::DataFields<InventoryItem>& fields) { DeclareItemFields(fields); }

 protected:
  template <class T>
  static void DeclareItemFields(engine::DataFields<T>& fields) {
    fields.Add("itemName", static_cast<std::string T::*>(&InventoryItem::itemName))
        .Add("itemSprite", static_cast<std::shared_ptr<engine::Sprite> T::*>(&InventoryItem::itemSprite), nullptr)
        .Add("itemTemplate", static_cast<engine::Template T::*>(&InventoryItem::itemTemplate))
        .Add("itemType", static_cast<ItemType T::*>(&InventoryItem::itemType));
  }
};

// An inventory pickup that is a coupon of a fixed discount.
class CouponItem : public InventoryItem {
 public:
  CouponType couponType = CouponType::Ten;

  // The fields its data file is read with (a pickup's, then the coupon type).
  static void DeclareFields(engine::DataFields<CouponItem>& fields);
};
