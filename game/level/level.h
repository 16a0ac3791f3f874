#pragma once

#include <vector>

#include "engine/core/templates.h"
#include "engine/data/asset_ref.h"
#include "engine/data/data_asset.h"
#include "engine/data/data_fields.h"
#include "game/baskets/item.h"
#include "game/screens/skin.h"

// Start money of one unit: how many pieces of which of the fifteen money units.
struct MoneySpawnList {
  float moneyUnit = 0;
  float moneyUnitAmount = 0;
  static void DeclareFields(engine::DataFields<MoneySpawnList>& fields);
};

// Coupons thrown onto the table at the start.
struct CouponSpawnList {
  engine::Template couponTemplate;
  int couponAmount = 0;
  static void DeclareFields(engine::DataFields<CouponSpawnList>& fields);
};

// A flying pickup a level may offer.
struct FlyingRewardList {
  engine::Template objectUI;
  static void DeclareFields(engine::DataFields<FlyingRewardList>& fields);
};

// One designer-made level.
class Level : public engine::DataAsset {
 public:
  int bucketSpawnAmount = 3;
  // Start money when it is not automatic.
  std::vector<MoneySpawnList> moneySpawnList;
  // Start money computed from the prices.
  bool automaticSpawnMoney = true;
  // The items basket by basket when they are not drawn from the catalogue.
  std::vector<engine::AssetRef<Item>> ItemsOnLevel;
  bool isRandomItems = true;
  std::vector<CouponSpawnList> couponSpawnList;
  // A bonus level ends as won when its timer runs out.
  bool isBonusLevel = false;
  float bonusLevelTimer = 30;
  bool isDiscountForAllItems = false;
  float discountPercentage = 50;
  float discountForAllItemsActivatingTime = 5;
  float discountForAllItemsDurationTime = 10;
  bool isFlyingReward = false;
  float flyingRewardActivatingTime = 5;
  std::vector<FlyingRewardList> flyingRewardList;
  // The table and basket materials; none keeps the scene's own.
  engine::AssetRef<Skin> enviromentMaterials;

  // The fields its data file is read with.
  static void DeclareFields(engine::DataFields<Level>& fields) { DeclareLevelFields(fields); }

 protected:
  // The fields of a level, for this type and the types derived from it.
  template <class T>
  static void DeclareLevelFields(engine::DataFields<T>& fields);

 private:
  template <class T, class M>
  static M T::*Member(M Level::*member) {
    return member;
  }
};

template <class T>
void Level::DeclareLevelFields(engine::DataFields<T>& fields) {
  fields.Add("bucketSpawnAmount", Member<T>(&Level::bucketSpawnAmount), 3)
      .Add("moneySpawnList", Member<T>(&Level::moneySpawnList), {})
      .Add("automaticSpawnMoney", Member<T>(&Level::automaticSpawnMoney), true)
      .Add("ItemsOnLevel", Member<T>(&Level::ItemsOnLevel), {})
      .Add("isRandomItems", Member<T>(&Level::isRandomItems), true)
      .Add("couponSpawnList", Member<T>(&Level::couponSpawnList), {})
      .Add("isBonusLevel", Member<T>(&Level::isBonusLevel), false)
      .Add("bonusLevelTimer", Member<T>(&Level::bonusLevelTimer), 30.0f)
      .Add("isDiscountForAllItems", Member<T>(&Level::isDiscountForAllItems), false)
      .Add("discountPercentage", Member<T>(&Level::discountPercentage), 50.0f)
      .Add("discountForAllItemsActivatingTime", Member<T>(&Level::discountForAllItemsActivatingTime), 5.0f)
      .Add("discountForAllItemsDurationTime", Member<T>(&Level::discountForAllItemsDurationTime), 10.0f)
      .Add("isFlyingReward", Member<T>(&Level::isFlyingReward), false)
      .Add("flyingRewardActivatingTime", Member<T>(&Level::flyingRewardActivatingTime), 5.0f)
      .Add("flyingRewardList", Member<T>(&Level::flyingRewardList), {})
      .Add("enviromentMaterials", Member<T>(&Level::enviromentMaterials), {});
}
