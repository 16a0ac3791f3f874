/*
 * Keeps one shelf's item spots and box in step with the stored progress. Awake gathers the spots,
 * and the queries walk that list afresh at each call, so they follow the items' current state. The
 * shelf's upgrade count serves as the index of the next price. UpgradeShelfBox pays, moves that
 * index on and unlocks items, then gives the box its new number of taps.
 */
#include "game/home/room_shelf.h"

#include <algorithm>

#include "game/home/room_box.h"
#include "game/player/data_manager.h"
#include "game/tools/extentions/list_extentions.h"

using FeskTools::Extentions::ListExtentions;

void RoomShelf::Awake() {
  shelfItems.clear();
  for (HomeItem* item : GetComponentsInChildren<HomeItem>(true)) shelfItems.emplace_back(item);
  MyRoomBox = GetComponentInChildren<RoomBox>(true);
  // Must come after the spots are gathered, because the count is taken from that list.
  if (MyRoomBox) MyRoomBox->UnalignedItemCount = UnalignedItemsCount();
}

int RoomShelf::UnalignedItemsCount() const {
  return static_cast<int>(std::ranges::count_if(shelfItems, [](const auto& item) { return item && item->IsUnaligned(); }));
}

bool RoomShelf::DoesHaveUnalignedItem() const { return GetUnalignedItem() != nullptr; }

bool RoomShelf::HaveUnlockedItem() const {
  return std::ranges::any_of(shelfItems, [](const auto& item) { return item && item->IsLocked(); });
}

HomeItem* RoomShelf::GetUnalignedItem() const {
  for (const auto& item : shelfItems) {
    if (item && item->IsUnaligned()) return item.get();
  }
  return nullptr;
}

float RoomShelf::RoomItemsValue() const {
  float value = 0;
  for (const auto& item : shelfItems) {
    if (item && item->IsAligned()) value += item->item->itemValue;
  }
  return value;
}

// The count of upgrades made is the index of the next price: with three prices, counts 0 to 2 have
// one and count 3 has none.
bool RoomShelf::HasUpgradePrice() const {
  if (!shelf) return false;
  const int count = shelf->ShelfBoxUpgradeCount();
  return count >= 0 && static_cast<std::size_t>(count) < shelf->shelfBoxUpgradeMoneys.size();
}

float RoomShelf::ShelfBoxUpgradeValue() const {
  return HasUpgradePrice() ? shelf->shelfBoxUpgradeMoneys[static_cast<std::size_t>(shelf->ShelfBoxUpgradeCount())] : 0.0f;
}

// The price check is needed, as a finished list gives a value of 0, which a balance of 0 would
// already pay. A balance equal to the price is enough.
bool RoomShelf::HaveEnoughMoney() const { return HasUpgradePrice() && ShelfBoxUpgradeValue() <= DataManager::Currency(); }

// The box's own running count, which drops with each tap; the spots are not counted again here.
int RoomShelf::RoomBoxUnalignedItemCount() const { return MyRoomBox ? MyRoomBox->UnalignedItemCount : 0; }

void RoomShelf::CheckBoxLid() {
  if (!MyRoomBox) return;
  DoesHaveUnalignedItem() ? MyRoomBox->OpenBoxLid() : MyRoomBox->CloseBoxLid();
}

void RoomShelf::Unlock3MoreItem() {
  std::vector<const Item*> locked;
  for (const auto& spot : shelfItems) {
    if (spot && spot->item && spot->IsLocked()) locked.push_back(spot->item);
  }
  const std::vector<const Item*> drawn = ListExtentions::Shuffle(locked);
  // The first three of the shuffled list are taken, or fewer when fewer are locked: two locked
  // items both unlock, and none leaves the loop empty.
  const std::size_t count = std::min<std::size_t>(kItemsPerUpgrade, drawn.size());
  for (std::size_t i = 0; i < count; ++i) drawn[i]->SetIsUnlock(true);
}

bool RoomShelf::UpgradeShelfBox(bool paid) {
  if (!HasUpgradePrice()) return false;
  // Read before the upgrade count moves on, after which the same call would give the following
  // price.
  const float price = ShelfBoxUpgradeValue();
  const float currency = DataManager::Currency();
  if (paid && currency < price) return false;
  DataManager::Batch upgrade;
  if (paid) DataManager::SetCurrency(currency - price);
  shelf->SetShelfBoxUpgradeCount(shelf->ShelfBoxUpgradeCount() + 1);
  Unlock3MoreItem();
  upgrade.Commit();
  // Newly unlocked items add to the box's taps, so its count is taken again once the unlocks are
  // made.
  if (MyRoomBox) MyRoomBox->UnalignedItemCount = UnalignedItemsCount();
  return true;
}

// Division rounded up: 6 items give 8 / 3 = 2 upgrades, 7 give 9 / 3 = 3. Zero or a negative
// number gives 0.
std::size_t RoomShelf::UpgradesToUnlockAll(int items) {
  return items <= 0 ? 0 : static_cast<std::size_t>((items + kItemsPerUpgrade - 1) / kItemsPerUpgrade);
}
