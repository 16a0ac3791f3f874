/*
 * Shows the VIP offer and turns its outcome into one answer. A watched ad, a failed ad and a
 * refusal all end in Answer, which raises the matching event, tells the basket's box and hides the
 * panel.
 */
#include "game/screens/end_vip_ui.h"

#include "game/baskets/item_manager.h"
#include "game/baskets/vip_bucket.h"
#include "game/screens/rewarded_offer.h"
#include "game/services/ad_placements.h"

void EndVipUI::InitializeVipUI() {
  for (const auto& button : {RewardButton, NoThanksButton}) {
    if (!button) continue;
    // Hidden at zero scale first, so neither button shows before its pop, above all the delayed
    // one.
    button->transform()->SetLocalScale(glm::vec3(0.0f));
    button->SetActive(false);
  }
  ActivateButton(RewardButton.get());
  ActivateButtonAfterTime(NoThanksButton.get());
}

void EndVipUI::OnRewardButtonTap() {
  if (buttonLock) return;
  buttonLock = true;
  // Set at the tap, not at the answer, so no thanks cannot pop in while the ad is open.
  activateLock = true;
  AskRewarded(this, Halvork::AdPlacements::VipBucketOpen, &EndVipUI::RewardSuccess, &EndVipUI::RewardFail,
              &EndVipUI::RewardFail);
}

void EndVipUI::OnNoThanksButtonTap() {
  if (buttonLock) return;
  buttonLock = true;
  RewardFail();
}

void EndVipUI::RewardSuccess() { Answer(true); }
void EndVipUI::RewardFail() { Answer(false); }

void EndVipUI::Answer(bool opened) {
  (opened ? SuccessVipEvent : FailVipEvent).Invoke();
  if (ItemManager::Instance && ItemManager::Instance->VipBucket) {
    // Runs after the event has been raised; an item without a VipBucket component is passed over.
    if (auto* box = ItemManager::Instance->VipBucket->GetComponent<VipBucket>()) box->SetBucketOpened(opened);
  }
  gameObject()->SetActive(false);
}
