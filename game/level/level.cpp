/*
 * Ties the field names used in level data to the members of three small list structs, so renaming
 * a text here means changing the data as well.
 */
#include "game/level/level.h"

void MoneySpawnList::DeclareFields(engine::DataFields<MoneySpawnList>& fields) {
  fields.Add("moneyUnit", &MoneySpawnList::moneyUnit).Add("moneyUnitAmount", &MoneySpawnList::moneyUnitAmount);
}

void CouponSpawnList::DeclareFields(engine::DataFields<CouponSpawnList>& fields) {
  fields.Add("couponTemplate", &CouponSpawnList::couponTemplate).Add("couponAmount", &CouponSpawnList::couponAmount);
}

void FlyingRewardList::DeclareFields(engine::DataFields<FlyingRewardList>& fields) {
  fields.Add("objectUI", &FlyingRewardList::objectUI);
}
