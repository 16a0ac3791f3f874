#pragma once

#include <array>

#include "engine/data/data_asset.h"
#include "engine/data/data_fields.h"

enum class RewardType { Currency = 0 };
std::array<engine::EnumName<RewardType>, 1> EnumNames(RewardType);

// What a currency segment of the lucky wheel pays.
class LuckyWheelRewardData : public engine::DataAsset {
 public:
  ::RewardType RewardType = ::RewardType::Currency;
  int RewardAmount = 0;

  // The fields its data file is read with.
  static void DeclareFields(engine::DataFields<LuckyWheelRewardData>& fields);
};
