#pragma once

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "game/content/game_content.h"
#include "game/game_scenes.h"
#include "game/level/game_play_manager.h"
#include "tests/game/support/no_framework_services.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/temp_dir.h"

namespace game_testing {

// An engine with the game registered on the shipped content, and no framework services.
class GameTest : public testing_support::EngineTest {
 protected:
  GameTest() { RegisterGameScenes(); }

  NoFrameworkServices framework;

  const GameContent& content() const { return GameContent::Current(); }
  const LevelParent& root() const { return content().levelParent(); }
  // Loads the scene and runs the frame it takes effect in.
  void Load(const char* scene) {
    engine::SceneManager::LoadScene(scene);
    Step();
  }
};

// A small, valid content folder that a test can spoil one file at a time: three items, three
// levels, a gift box with two levels, a skin, a piggy skin, an inventory of one item, one
// challenge level of each mode, the five lucky-wheel rewards and a room of one shelf.
class TestContent {
 public:
  static constexpr const char* kModel = "Models/Test/Box";

  TestContent() {
    Set("Items/Lamp", {{"itemName", "Lamp"}, {"itemModel", kModel}, {"itemValue", 12.5}});
    Set("Items/Mug", {{"itemName", "Mug"}, {"itemModel", kModel}, {"itemValue", 4}});
    Set("Items/Clock", {{"itemName", "Clock"}, {"itemModel", kModel}, {"itemValue", 20}});
    Set("Skins/Plain", {{"skinName", "Plain"}, {"tableMat", nullptr}, {"moneyAreaMat", nullptr},
                        {"boxHolderMats", nlohmann::json::array()}, {"boxLidMat", nullptr},
                        {"boxMats", nlohmann::json::array()}});
    Set("AnimalBanks/Piggy", {{"AnimalBankName", "Piggy"}, {"IsDefault", true}});
    for (const char* level : {"Levels/Level_1", "Levels/Level_2", "Levels/Level_3", "Levels/GiftBox/Gift_1",
                              "Levels/GiftBox/Gift_2"}) {
      Set(level, nlohmann::json::object());
    }
    Set("GiftBoxes/Box", {{"giftBoxName", "Box"}, {"giftBoxLevels", {"Gift_1", "Gift_2"}}});
    Set("LevelParent", {{"AllLevelList", {"Level_1", "Level_2", "Level_3"}},
                        {"GiftBoxes", {"Box"}},
                        {"AllItemList", {"Lamp", "Mug", "Clock"}},
                        {"AllAnimalBanks", {"Piggy"}}});
    Set("Inventory/Items/Gold", {{"itemName", "Gold"}, {"itemTemplate", kModel}, {"itemType", "Gold"}});
    folders_.insert("Inventory/Coupons");
    Set("Inventory/Inventory", {{"InventoryItems", {"Gold"}}});
    Set("ChallengeLevels/Moves", {{"achievementLevelName", "Moves"},
                                  {"starRange", {{"minFor3x", 3}, {"minFor2x", 2}, {"minFor1x", 1}}},
                                  {"starRewardValue", {10, 20, 30}},
                                  {"moveNumber", 5}});
    Set("ChallengeLevels/Exact", {{"achievementLevelName", "Exact"},
                                  {"gameMode", "noChange"},
                                  {"starRange", {{"minFor3x", 3}, {"minFor2x", 2}, {"minFor1x", 1}}},
                                  {"starRewardValue", {10, 20, 30}},
                                  {"itemPrices", {1.5, 2}}});
    for (int i = 1; i <= 5; ++i) Set("LuckyWheelRewards/Reward_" + std::to_string(i), {{"RewardAmount", 10 * i}});
    Set("Shelves/Top", {{"shlefName", "Top"}, {"shelfBoxUpgradeMoneys", {10}}});
    Set("HomeRoom", {{"roomShelves", {{{"shelf", "Top"}, {"shelfItems", {"Lamp", "Mug", "Clock"}}}}}});
  }

  void Set(const std::string& name, nlohmann::json value) { files_[name] = std::move(value); }
  nlohmann::json& At(const std::string& name) { return files_.at(name); }
  void Remove(const std::string& name) { files_.erase(name); }

  // Writes the files and points the content folder at them; registers the model they name.
  void Install() {
    for (const auto& folder : folders_) std::filesystem::create_directories(dir_.path() / folder);
    for (const auto& [name, value] : files_) {
      const auto path = dir_.path() / (name + ".json");
      std::filesystem::create_directories(path.parent_path());
      std::ofstream(path) << value.dump(2);
    }
    engine::Template::Register(kModel, [] { return engine::GameObject::Create("Box"); });
    engine::Application::SetContentPath(dir_.path());
  }

 private:
  testing_support::TempDir dir_;
  std::map<std::string, nlohmann::json> files_;
  std::set<std::string> folders_{"Skins", "Levels/GiftBox"};
};

}  // namespace game_testing
