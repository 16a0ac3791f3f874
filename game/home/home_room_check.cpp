/*
 * Walks the room layout in order and throws at the first broken rule, so one run reports one
 * problem. The two maps live for the whole walk and remember where each shelf name and item was
 * first used, which catches repeats across shelves as well as within one.
 */
#include "game/home/home_room_check.h"

#include <map>
#include <string>

#include "engine/data/data_error.h"
#include "game/home/room_shelf.h"

namespace {

[[noreturn]] void Fail(const engine::DataAsset& asset, const std::string& field, const std::string& message) {
  throw engine::DataError(asset.file(), field, message);
}

std::string Count(std::size_t n) { return std::to_string(n); }

void CheckPrices(const Shelf& shelf, std::size_t items) {
  const std::size_t needed = RoomShelf::UpgradesToUnlockAll(static_cast<int>(items));
  // Seven items need 3 prices. Surplus prices are accepted, but the loop below checks them too.
  if (shelf.shelfBoxUpgradeMoneys.size() < needed) {
    Fail(shelf, "shelfBoxUpgradeMoneys",
         "a shelf of " + Count(items) + " items needs " + Count(needed) + " upgrade prices; it has " +
             Count(shelf.shelfBoxUpgradeMoneys.size()));
  }
  for (std::size_t i = 0; i < shelf.shelfBoxUpgradeMoneys.size(); ++i) {
    // Written as a negated comparison so that NaN is refused as well; a price of zero passes.
    if (!(shelf.shelfBoxUpgradeMoneys[i] >= 0)) {
      Fail(shelf, "shelfBoxUpgradeMoneys[" + Count(i) + "]", "a price cannot be negative");
    }
  }
}

}  // namespace

void CheckHomeRoom(const HomeRoomLayout& room) {
  if (room.roomShelves.empty()) Fail(room, "roomShelves", "the room needs at least one shelf");
  std::map<std::string, std::string> shelfNames;
  std::map<const Item*, std::string> placed;
  for (std::size_t s = 0; s < room.roomShelves.size(); ++s) {
    const RoomShelfLayout& entry = room.roomShelves[s];
    const std::string field = "roomShelves[" + Count(s) + "]";
    if (!entry.shelf) Fail(room, field + ".shelf", "a room shelf needs its shelf");
    const Shelf& shelf = *entry.shelf;
    if (shelf.shlefName.empty()) Fail(shelf, "shlefName", "the name cannot be empty: it makes the shelf's stored key");
    // On a repeated name emplace changes nothing and `named` points to the earlier entry, whose
    // field the message quotes.
    const auto [named, fresh] = shelfNames.emplace(shelf.shlefName, field);
    if (!fresh) {
      Fail(room, field + ".shelf",
           "the shelf name \"" + shelf.shlefName + "\" is already used by " + named->second +
               "; both would share one stored upgrade count");
    }
    if (entry.shelfItems.empty()) Fail(room, field + ".shelfItems", "a shelf needs at least one item");
    for (std::size_t i = 0; i < entry.shelfItems.size(); ++i) {
      const Item* item = entry.shelfItems[i].get();
      const std::string at = field + ".shelfItems[" + Count(i) + "]";
      if (!item) Fail(room, at, "an item spot needs its item");
      // Items are told apart by asset, not by name: two assets with the same itemName both pass.
      const auto [where, added] = placed.emplace(item, at);
      if (!added) Fail(room, at, "the item \"" + item->itemName + "\" is already placed at " + where->second);
    }
    CheckPrices(shelf, entry.shelfItems.size());
  }
}
