/*
 * Reads a wheel reward's fields; the leading :: reaches the enum, which the member of the same
 * name hides in class scope.
 */
#include "game/content/lucky_wheel_reward_data.h"

std::array<engine::EnumName<RewardType>, 1> EnumNames(RewardType) { return {{{"Currency", RewardType::Currency}}}; }

void LuckyWheelRewardData::DeclareFields(engine::DataFields<LuckyWheelRewardData>& fields) {
  fields.Add("RewardType", &LuckyWheelRewardData::RewardType, ::RewardType::Currency)
      .Add("RewardAmount", &LuckyWheelRewardData::RewardAmount);
}
