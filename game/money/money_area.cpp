/*
 * Publishes the table's reference points in Awake, before other components' Start needs them.
 */
#include "game/money/money_area.h"

#include "game/tools/instance_claim.h"

void MoneyArea::Awake() { FeskTools::ClaimInstance(Instance, this, gameObject()); }

void MoneyArea::Start() {
  if (VipBucketPlane) VipBucketPlane->SetActive(false);
}
