#pragma once

#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/services/ad_placements.h"

// The HUD's money-organizer button from the sixth won level on: free on the first visit of
// that level (with the tutorial hand), then paid with 30 % of the stored currency, or rewarded
// on challenges, every third level and when the price is nothing. It shows once the start money
// is down and leaves when the last basket closes.
class OrganizeMoneysButtonController : public engine::Behaviour {
 public:
  static constexpr int kFirstLevel = 5;
  static constexpr float kPriceShare = 0.3f;

  engine::Ref<engine::Button> organizeButtonWithCurrency;
  engine::Ref<engine::Button> organizeButtonRewarded;
  engine::Ref<engine::Button> organizeFree;
  engine::Ref<engine::Text> currencyText;
  // The price of a paid use.
  int currencyAmount = 0;
  engine::Ref<engine::Transform> TutorialHandPos;
  std::string rewardName = Halvork::AdPlacements::MoneyOrganizer;
  // A rewarded use is asked for and its result has not come.
  bool rewardLock = false;

  // Shows the organizer's button the level calls for: rewarded in a challenge, free in its tutorial
  // level, else for currency.
  void ActivateOrganizeButton();
  // Hides every form of the button.
  void DeActivateOrganizeButtons();
  // The paid tidy: takes its price off the working currency and tidies the table.
  void OnOrgnaizeButtonTap();
  // The tutorial's free tidy: tidies, completes the hint and reopens play.
  void OnOrganizeFreeButtonTap();
  // Asks for the rewarded tidy; a tap while it is open does nothing.
  void OnRewardedButtonTap();
  // Tidies the table through the organizer; without one does nothing.
  void OrganizeMoneys();

  void Start() override;

 private:
  void RewardedOrganize();
  void RewardEnded();

  engine::Subscription moneyDown_;
  engine::Subscription lidsClosed_;
};
