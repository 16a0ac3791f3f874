/*
 * Checks the loading of game content in two ways. A small, valid set of JSON files is loaded as it
 * is and then with one thing broken at a time, to see that the error names the file, the field and
 * the reason. The content shipped with the game is then measured against the sizes the game needs,
 * and each level field checked must be used by some level.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "engine/data/data_error.h"
#include "game/content/game_content.h"
#include "game/level/gift_box.h"
#include "tests/game/support/game_fixture.h"

namespace {

using game_testing::TestContent;

class GameContentTest : public testing_support::EngineTest {
 protected:
  // Gives back either the error's text or the word loaded, so both outcomes can be compared as one
  // string. The files must be installed before Load reads them.
  static std::string LoadError(TestContent& files) {
    files.Install();
    try {
      // Only a DataError counts as a refusal. Another exception passes through and fails the test.
      GameContent::Current().Load();
    } catch (const engine::DataError& error) {
      // Checked on each failure, so every broken case also proves that no half-loaded content
      // stays behind.
      EXPECT_FALSE(GameContent::Current().loaded()) << "a failed load keeps nothing";
      return error.what();
    }
    return "loaded";
  }
};

// Ids in the files have to become objects: the inventory lists an id and gets the item with its
// name, and the gift box gets its second level, Gift_2.
TEST_F(GameContentTest, SmallValidContentLoadsAndResolvesTheInventory) {
  TestContent files;
  EXPECT_EQ(LoadError(files), "loaded");
  const GameContent& content = GameContent::Current();
  EXPECT_EQ(content.levelParent().Levels().size(), 3u);
  ASSERT_EQ(content.inventory().InventoryItems.size(), 1u);
  EXPECT_EQ(content.inventory().InventoryItems[0]->itemName, "Gold");
  EXPECT_EQ(content.achievementLevels().size(), 2u);
  EXPECT_EQ(content.levelParent().GiftBoxList()[0]->giftBoxLevels[1]->id(), "Gift_2");
}

// Each case spoils a valid set in a single place, so the error can only come from that place. A
// new rule for the content needs a case here with the exact text that its author will read.
TEST_F(GameContentTest, BrokenContentIsAClearErrorNamingTheAsset) {
  const struct {
    const char* what;
    std::function<void(TestContent&)> spoil;
    const char* expected;
  } cases[] = {
      {"two levels", [](TestContent& f) { f.At("LevelParent")["AllLevelList"] = {"Level_1", "Level_2"}; },
       "LevelParent.json: AllLevelList: needs at least 3 levels; it has 2"},
      {"an empty catalogue", [](TestContent& f) { f.At("LevelParent")["AllItemList"] = nlohmann::json::array(); },
       "LevelParent.json: AllItemList: the catalogue needs at least 3 items; it has 0"},
      {"a fixed level without items", [](TestContent& f) { f.At("Levels/Level_2")["isRandomItems"] = false; },
       "Levels/Level_2.json: ItemsOnLevel: a level without random items needs an item for each of its 3 baskets; it has 0"},
      {"a gift box without levels", [](TestContent& f) { f.At("GiftBoxes/Box")["giftBoxLevels"] = nlohmann::json::array(); },
       "GiftBoxes/Box.json: giftBoxLevels: a gift box needs at least one level"},
      {"a gift box named like an item", [](TestContent& f) { f.At("GiftBoxes/Box")["giftBoxName"] = "Lamp"; },
       "GiftBoxes/Box.json: giftBoxName: the name \"Lamp\" is already used by Items/Lamp.json; both would share the "
       "stored flag \"unlockKeyLamp\""},
      {"a table look named like a piggy skin", [](TestContent& f) { f.At("Skins/Plain")["skinName"] = "Piggy"; },
       "Skins/Plain.json: skinName: the name \"Piggy\" is already used by AnimalBanks/Piggy.json"},
      {"a money unit that does not exist",
       [](TestContent& f) {
         // nlohmann::json reads a list of name and value pairs as an object. The outer braces make
         // it an array with one such object, hence moneySpawnList[0] in the error.
         f.At("Levels/Level_1")["moneySpawnList"] = {{{"moneyUnit", 2}, {"moneyUnitAmount", 3}}};
       },
       "Levels/Level_1.json: moneySpawnList[0].moneyUnit: 2 is not one of the money units"},
      {"a no-change challenge without prices", [](TestContent& f) { f.At("ChallengeLevels/Exact").erase("itemPrices"); },
       "ChallengeLevels/Exact.json: itemPrices: a no-change challenge needs at least one price"},
      {"a challenge without its star rewards", [](TestContent& f) { f.At("ChallengeLevels/Moves")["starRewardValue"] = {5}; },
       "ChallengeLevels/Moves.json: starRewardValue: needs the rewards for one, two and three stars; it has 1"},
      {"an inventory id that names nothing", [](TestContent& f) { f.At("Inventory/Inventory")["InventoryItems"] = {"Silver"}; },
       "Inventory/Inventory.json: InventoryItems[0]: no inventory item or coupon item has the id \"Silver\""},
      {"four wheel rewards", [](TestContent& f) { f.Remove("LuckyWheelRewards/Reward_5"); },
       "the lucky wheel needs 5 rewards; there are 4"},
  };
  for (const auto& c : cases) {
    // Fresh files for each case, or the damage of the case before would still be there and might
    // be reported first.
    TestContent files;
    c.spoil(files);
    const std::string error = LoadError(files);
    // Looks for the expected text anywhere in the message, so a longer path in front of the file
    // name does no harm.
    EXPECT_NE(error.find(c.expected), std::string::npos) << c.what << ": " << error;
  }
}

// The shipped content: large enough to play, and every level field in use somewhere.
class ShippedContentTest : public game_testing::GameTest {};

// The catalogue, the levels and the gift boxes have lower bounds and may grow. The wheel needs
// exactly five rewards, each gift box exactly two levels, and both challenge modes must occur.
TEST_F(ShippedContentTest, HasTheCatalogueLevelsAndAssetsTheGameNeeds) {
  EXPECT_GE(root().AllItemList.size(), 30u);
  EXPECT_GE(root().AllLevelList.size(), 20u);
  EXPECT_GE(root().GiftBoxes.size(), 2u);
  for (const GiftBox* box : root().GiftBoxList()) EXPECT_EQ(box->giftBoxLevels.size(), 2u) << box->id();
  std::set<GameMode> modes;
  for (const AchievementLevel* level : content().achievementLevels()) modes.insert(level->gameMode);
  EXPECT_EQ(modes.size(), 2u);
  EXPECT_FALSE(content().inventory().InventoryItems.empty());
  EXPECT_FALSE(root().AllAnimalBanks.empty());
  EXPECT_EQ(content().luckyWheelRewards().size(), 5u);

  // The yardstick for the fields below: one that holds a plain value counts as used once some
  // level differs from a newly made Level.
  const Level defaults;
  // Holds names, so a field used by many levels still counts once.
  std::set<std::string> used;
  for (const Level* level : root().Levels()) {
    const auto note = [&](bool differs, const char* field) {
      if (differs) used.insert(field);
    };
    note(level->bucketSpawnAmount != defaults.bucketSpawnAmount, "bucketSpawnAmount");
    note(!level->moneySpawnList.empty(), "moneySpawnList");
    note(!level->automaticSpawnMoney, "automaticSpawnMoney");
    // An item list has no effect while the level draws random items, so it counts only with that
    // switched off. The flying rewards below likewise need their switch on.
    note(!level->isRandomItems && !level->ItemsOnLevel.empty(), "ItemsOnLevel");
    note(!level->couponSpawnList.empty(), "couponSpawnList");
    note(level->isBonusLevel, "isBonusLevel");
    note(level->bonusLevelTimer != defaults.bonusLevelTimer, "bonusLevelTimer");
    note(level->isDiscountForAllItems, "isDiscountForAllItems");
    note(level->discountPercentage != defaults.discountPercentage, "discountPercentage");
    note(level->discountForAllItemsActivatingTime != defaults.discountForAllItemsActivatingTime, "discountActivating");
    note(level->discountForAllItemsDurationTime != defaults.discountForAllItemsDurationTime, "discountDuration");
    note(level->isFlyingReward && !level->flyingRewardList.empty(), "flyingRewardList");
    note(level->flyingRewardActivatingTime != defaults.flyingRewardActivatingTime, "flyingRewardActivatingTime");
    note(static_cast<bool>(level->enviromentMaterials), "enviromentMaterials");
  }
  // One for each note above: a field added there needs this number raised too, and a level in the
  // content that uses it.
  EXPECT_EQ(used.size(), 14u) << "some level field is used by no level";
}

}  // namespace
