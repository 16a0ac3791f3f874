/*
 * Loads the designer data into a local set, resolves and checks it, and moves it into the members
 * as the last step. A throw before that step leaves the object unloaded, as it was. A set
 * levelParent_ is what marks the content as loaded, and the accessors defined here test it before
 * they return anything.
 */
#include "game/content/game_content.h"

#include <stdexcept>
#include <string>

#include "engine/data/data_error.h"
#include "engine/data/data_file.h"
#include "engine/resources/content_files.h"
#include "game/content/level_data_check.h"
#include "game/home/home_room_check.h"

namespace {

// The wheel has eight segments; three of them give scratch cards.
constexpr std::size_t kWheelRewards = 5;

// The inventory file lists its items by id; an id may name a plain item or a coupon item.
struct InventoryFile {
  std::vector<std::string> InventoryItems;
  static void DeclareFields(engine::DataFields<InventoryFile>& fields) {
    fields.Add("InventoryItems", &InventoryFile::InventoryItems);
  }
};

// Needs the plain and coupon items to be in the set already. The file's order is kept, and an id
// listed twice gives two entries.
Inventory ReadInventory(const engine::DataSet& data) {
  const auto path = engine::FindContentFile(GameContent::kInventory, {"", ".json"});
  if (!path) throw engine::DataError(GameContent::kInventory, "", "no such data file in the content folder");
  const std::string name = engine::ContentRelativeName(*path);
  const auto file = engine::ReadDataFile<InventoryFile>(*path, name);
  Inventory inventory;
  for (std::size_t i = 0; i < file.InventoryItems.size(); ++i) {
    const std::string& id = file.InventoryItems[i];
    const InventoryItem* item = data.Find<InventoryItem>(id);
    const CouponItem* coupon = data.Find<CouponItem>(id);
    // The index counts from zero, so a fault in the third entry is reported as InventoryItems[2].
    const std::string field = "InventoryItems[" + std::to_string(i) + "]";
    if (!item && !coupon) throw engine::DataError(name, field, "no inventory item or coupon item has the id \"" + id + "\"");
    if (item && coupon) {
      throw engine::DataError(name, field, "the id \"" + id + "\" names both " + item->file() + " and " + coupon->file());
    }
    // Exactly one of the two pointers is set here, since the checks above reject neither and both.
    inventory.InventoryItems.push_back(item ? item : coupon);
  }
  return inventory;
}

}  // namespace

GameContent& GameContent::Current() { return engine::Engine::Current().GetSystem<GameContent>(); }

void GameContent::Load() {
  if (loaded()) return;
  engine::DataSet data;
  data.LoadFolder<Item>(kItems);
  data.LoadFolder<Skin>(kSkins);
  data.LoadFolder<AnimalBank>(kAnimalBanks);
  data.LoadFolder<Level>(kLevels);
  data.LoadFolder<Level>(kGiftBoxLevels);
  data.LoadFolder<GiftBox>(kGiftBoxes);
  data.LoadFolder<InventoryItem>(kInventoryItems);
  data.LoadFolder<CouponItem>(kInventoryCoupons);
  auto challengeLevels = data.LoadFolder<AchievementLevel>(kChallengeLevels);
  auto wheelRewards = data.LoadFolder<LuckyWheelRewardData>(kLuckyWheelRewards);
  // This reference, the room's and the pointers in the lists all lead to records of the local set.
  const LevelParent& root = data.LoadFile<LevelParent>(kLevelParent);
  data.LoadFolder<Shelf>(kShelves);
  const HomeRoomLayout& room = data.LoadFile<HomeRoomLayout>(kHomeRoom);
  // Runs after the last load, so no record added to the set is left out.
  data.Resolve();

  // Reading the inventory and the checks stay ahead of the moves below, because each of them can
  // throw.
  Inventory inventory = ReadInventory(data);
  CheckLevelData(data, root, challengeLevels);
  CheckHomeRoom(room);
  // The count must match exactly: four rewards are refused just as six are.
  if (wheelRewards.size() != kWheelRewards) {
    throw engine::DataError(kLuckyWheelRewards, "",
                            "the lucky wheel needs " + std::to_string(kWheelRewards) + " rewards; there are " +
                                std::to_string(wheelRewards.size()));
  }

  // Moved, not copied: root, room and the collected pointers must still be valid afterwards, so
  // the records have to keep their addresses through the move.
  data_ = std::move(data);
  // From here on loaded() returns true and a further Load returns at its first line.
  levelParent_ = &root;
  inventory_ = std::move(inventory);
  achievementLevels_ = std::move(challengeLevels);
  luckyWheelRewards_ = std::move(wheelRewards);
  homeRoom_ = &room;
}

void GameContent::CheckLoaded() const {
  // A logic_error, not a DataError, because the fault is in the order of calls and not in a data
  // file.
  if (!loaded()) throw std::logic_error("the game's content is used before it was loaded");
}

const LevelParent& GameContent::levelParent() const {
  CheckLoaded();
  return *levelParent_;
}

const Inventory& GameContent::inventory() const {
  CheckLoaded();
  return inventory_;
}

const std::vector<const AchievementLevel*>& GameContent::achievementLevels() const {
  CheckLoaded();
  return achievementLevels_;
}

const HomeRoomLayout& GameContent::homeRoom() const {
  CheckLoaded();
  return *homeRoom_;
}

const std::vector<const LuckyWheelRewardData*>& GameContent::luckyWheelRewards() const {
  CheckLoaded();
  return luckyWheelRewards_;
}
