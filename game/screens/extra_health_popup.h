#pragma once

#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/services/ad_placements.h"

// Sells one extra heart for currency or a rewarded ad. The ad offer takes no second tap until
// its result has come.
class ExtraHealthPopup : public engine::Behaviour {
 public:
  int BuyAmount = 50;
  engine::Ref<engine::Text> buyAmountText;
  engine::Ref<engine::Button> rewardBButto;
  engine::Ref<engine::Button> currencyButton;
  engine::Ref<engine::Button> closeButton;
  std::string rewardKey = Halvork::AdPlacements::ExtraHeart;

  // Shows the heart's price and whether the currency can pay it.
  void SetUI();
  // The currency button shows only when the stored currency pays the heart.
  void CheckCurrencyButton();
  void OnRewardTap();
  void OnCurrenyTap();
  void GiveExtraHealth();
  void OnCloseTap();

  void Awake() override;

 private:
  void ReleaseRewardLock() { rewardLock_ = false; }
  void RewardGranted();

  bool rewardLock_ = false;
};
