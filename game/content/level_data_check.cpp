/*
 * Walks the loaded data and stops at the first broken rule: each check ends in Fail, which throws,
 * so one run reports one problem. The sizes of the root's lists come first, then levels and gift
 * boxes, then challenge levels, and the names last. The names of four asset types go through one
 * shared table, because a clash between two types matters as much as one within a type.
 */
#include "game/content/level_data_check.h"

#include <algorithm>
#include <map>
#include <string>

#include "engine/data/data_error.h"
#include "game/level/gift_box.h"
#include "game/money/calculator.h"
#include "game/piggy_bank/animal_bank.h"
#include "game/player/stored_keys.h"
#include "game/screens/skin.h"

namespace {

constexpr std::size_t kMinimumLevels = 3;
// Three baskets draw three different items.
constexpr std::size_t kMinimumCatalogue = 3;
constexpr std::size_t kStarRewards = 3;

// Never returns, so the code after a call can rely on the condition that was checked.
[[noreturn]] void Fail(const engine::DataAsset& asset, const std::string& field, const std::string& message) {
  throw engine::DataError(asset.file(), field, message);
}

std::string Count(std::size_t n) { return std::to_string(n); }

void CheckLevel(const Level& level) {
  if (level.bucketSpawnAmount < 1) Fail(level, "bucketSpawnAmount", "a level needs at least one basket");
  // The cast relies on the check above: a negative amount would turn into a huge unsigned number
  // here. With 3 baskets, 2 items fail, while 3 or more pass.
  if (!level.isRandomItems && level.ItemsOnLevel.size() < static_cast<std::size_t>(level.bucketSpawnAmount)) {
    Fail(level, "ItemsOnLevel",
         "a level without random items needs an item for each of its " + Count(level.bucketSpawnAmount) +
             " baskets; it has " + Count(level.ItemsOnLevel.size()));
  }
  for (std::size_t i = 0; i < level.moneySpawnList.size(); ++i) {
    const MoneySpawnList& entry = level.moneySpawnList[i];
    const std::string field = "moneySpawnList[" + Count(i) + "]";
    // The unit must equal an entry of the table exactly; a value close to one is refused.
    if (std::ranges::find(Calculator::moneyUnits, entry.moneyUnit) == Calculator::moneyUnits.end()) {
      Fail(level, field + ".moneyUnit", Calculator::MoneyTextForUI(entry.moneyUnit) + " is not one of the money units");
    }
    // Zero passes, so an entry may stay in the list without spawning anything.
    if (entry.moneyUnitAmount < 0) Fail(level, field + ".moneyUnitAmount", "a count cannot be negative");
  }
  for (std::size_t i = 0; i < level.couponSpawnList.size(); ++i) {
    if (level.couponSpawnList[i].couponAmount < 0) {
      Fail(level, "couponSpawnList[" + Count(i) + "].couponAmount", "a count cannot be negative");
    }
  }
}

void CheckChallengeLevel(const AchievementLevel& level) {
  // The common level rules run first, so a challenge level that breaks both kinds reports the
  // common one.
  CheckLevel(level);
  if (level.achievementLevelName.empty()) Fail(level, "achievementLevelName", "a challenge level needs a name");
  if (level.starRewardValue.size() < kStarRewards) {
    Fail(level, "starRewardValue", "needs the rewards for one, two and three stars; it has " +
                                       Count(level.starRewardValue.size()));
  }
  // Prices are required in this mode only; other modes may leave the list empty.
  if (level.gameMode == GameMode::noChange && level.itemPrices.empty()) {
    Fail(level, "itemPrices", "a no-change challenge needs at least one price");
  }
}

// Items, gift boxes, piggy-bank skins and table looks keep their owned flag under
// "unlockKey" + name: two of one name would share it.
class UnlockNames {
 public:
  void Add(const engine::DataAsset& asset, const std::string& field, const std::string& name) {
    if (name.empty()) Fail(asset, field, "the name cannot be empty: it makes the asset's stored keys");
    // emplace leaves an existing entry alone, so on a clash `it` still points to the first asset
    // with the name and the message can give that asset's file.
    const auto [it, added] = owners_.emplace(name, &asset);
    if (!added) {
      Fail(asset, field,
           "the name \"" + name + "\" is already used by " + it->second->file() + "; both would share the stored flag \"" +
               StoredKeys::UnlockKey + name + "\"");
    }
  }

 private:
  // The pointers are borrowed from the data set, which outlives this table because the table is
  // local to one check.
  std::map<std::string, const engine::DataAsset*> owners_;
};

}  // namespace

void CheckLevelData(const engine::DataSet& data, const LevelParent& root,
                    const std::vector<const AchievementLevel*>& challengeLevels) {
  if (root.AllLevelList.size() < kMinimumLevels) {
    Fail(root, "AllLevelList", "needs at least " + Count(kMinimumLevels) + " levels; it has " + Count(root.AllLevelList.size()));
  }
  if (root.AllItemList.size() < kMinimumCatalogue) {
    Fail(root, "AllItemList",
         "the catalogue needs at least " + Count(kMinimumCatalogue) + " items; it has " + Count(root.AllItemList.size()));
  }
  for (const Level* level : data.All<Level>()) CheckLevel(*level);
  for (const GiftBox* box : data.All<GiftBox>()) {
    if (box->giftBoxLevels.empty()) Fail(*box, "giftBoxLevels", "a gift box needs at least one level");
  }
  // The name, star and price rules reach just the levels the caller passes in this list.
  for (const AchievementLevel* level : challengeLevels) CheckChallengeLevel(*level);

  UnlockNames names;
  for (const Item* item : data.All<Item>()) names.Add(*item, "itemName", item->itemName);
  for (const GiftBox* box : data.All<GiftBox>()) names.Add(*box, "giftBoxName", box->giftBoxName);
  for (const AnimalBank* bank : data.All<AnimalBank>()) names.Add(*bank, "AnimalBankName", bank->AnimalBankName);
  for (const Skin* skin : data.All<Skin>()) names.Add(*skin, "skinName", skin->skinName);
}
