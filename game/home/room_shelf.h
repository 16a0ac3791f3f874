#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "game/home/home_item.h"
#include "game/home/shelf.h"

class RoomBox;

// One shelf of the home room with its item spots and its box of items waiting to be placed.
// A box upgrade unlocks up to three more of its locked items.
class RoomShelf : public engine::Behaviour {
 public:
  static constexpr int kItemsPerUpgrade = 3;

  const Shelf* shelf = nullptr;
  // Every item spot under the shelf, found when it wakes.
  std::vector<engine::Ref<HomeItem>> shelfItems;
  engine::Ref<RoomBox> MyRoomBox;

  // How many of the shelf's items are owned but not placed, and whether there is one.
  int UnalignedItemsCount() const;
  bool DoesHaveUnalignedItem() const;
  // True when at least one item is still locked, so an upgrade can unlock something.
  bool HaveUnlockedItem() const;
  // The first unaligned item in list order, else null.
  HomeItem* GetUnalignedItem() const;
  // What the placed items are worth.
  float RoomItemsValue() const;
  // The price list has a price for the next upgrade.
  bool HasUpgradePrice() const;
  // The next upgrade's price; 0 when the list has none.
  float ShelfBoxUpgradeValue() const;
  // There is a next upgrade and the stored currency pays it.
  bool HaveEnoughMoney() const;
  int RoomBoxUnalignedItemCount() const;
  // The lid is open while the shelf has an item to place.
  void CheckBoxLid();
  // Up to three locked items, drawn at random, become unlocked.
  void Unlock3MoreItem();
  // One upgrade: a paid one takes the price from the stored currency. The currency, the
  // upgrade count and the unlocks are stored together. Refused (false, nothing changed) when
  // there is no next price, or when a paid upgrade cannot be paid.
  bool UpgradeShelfBox(bool paid);

  // The upgrades that unlock every one of `items` locked items.
  static std::size_t UpgradesToUnlockAll(int items);

  void Awake() override;
};
