#pragma once

#include <vector>

#include "engine/core/engine.h"
#include "engine/data/data_set.h"
#include "game/challenge/achievement_level.h"
#include "game/content/inventory.h"
#include "game/content/lucky_wheel_reward_data.h"
#include "game/home/home_room_layout.h"
#include "game/level/level_parent.h"

// The game's designer data, read from the content folder: levels, gift boxes, the item
// catalogue, skins, challenge levels, the inventory and the lucky wheel's rewards. It belongs
// to one engine because the data names that engine's templates, sprites and materials, which
// must be registered before it is loaded.
class GameContent : public engine::EngineSystem {
 public:
  // The folders and files, relative to the content folder.
  static constexpr const char* kItems = "Items";
  static constexpr const char* kSkins = "Skins";
  static constexpr const char* kAnimalBanks = "AnimalBanks";
  static constexpr const char* kLevels = "Levels";
  static constexpr const char* kGiftBoxLevels = "Levels/GiftBox";
  static constexpr const char* kGiftBoxes = "GiftBoxes";
  static constexpr const char* kLevelParent = "LevelParent";
  static constexpr const char* kInventoryItems = "Inventory/Items";
  static constexpr const char* kInventoryCoupons = "Inventory/Coupons";
  static constexpr const char* kInventory = "Inventory/Inventory";
  static constexpr const char* kChallengeLevels = "ChallengeLevels";
  static constexpr const char* kLuckyWheelRewards = "LuckyWheelRewards";
  static constexpr const char* kShelves = "Shelves";
  static constexpr const char* kHomeRoom = "HomeRoom";

  // The running engine's content.
  static GameContent& Current();

  // Reads and checks everything; throws engine::DataError naming the file and field at fault
  // and keeps nothing then. A second call does nothing.
  void Load();
  bool loaded() const { return levelParent_ != nullptr; }

  // These need a successful Load and throw std::logic_error before it.
  const LevelParent& levelParent() const;
  const Inventory& inventory() const;
  // In the order of their file names.
  const std::vector<const AchievementLevel*>& achievementLevels() const;
  const std::vector<const LuckyWheelRewardData*>& luckyWheelRewards() const;
  // The home room's shelves and the items on them.
  const HomeRoomLayout& homeRoom() const;
  const engine::DataSet& data() const { return data_; }

 private:
  void CheckLoaded() const;

  engine::DataSet data_;
  const LevelParent* levelParent_ = nullptr;
  Inventory inventory_;
  std::vector<const AchievementLevel*> achievementLevels_;
  std::vector<const LuckyWheelRewardData*> luckyWheelRewards_;
  const HomeRoomLayout* homeRoom_ = nullptr;
};
