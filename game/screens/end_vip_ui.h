#pragma once

#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "game/screens/end_ui_base.h"

// The VIP basket's offer: open the box with a rewarded ad (its item becomes owned), or send it
// back. The basket listens to the two events.
class EndVipUI : public EndUIBase {
 public:
  engine::Ref<engine::GameObject> NoThanksButton;
  engine::Ref<engine::GameObject> RewardButton;
  bool buttonLock = false;
  engine::Event<> SuccessVipEvent;
  engine::Event<> FailVipEvent;

  // Shows the offer's buttons: the ad at once, no thanks after a pause.
  void InitializeVipUI();
  // Asks for the rewarded ad that opens the box; a tap while it is open or after a choice does
  // nothing.
  void OnRewardButtonTap();
  // Sends the box back; a tap after a choice does nothing.
  void OnNoThanksButtonTap();
  // The ad's answer: the box opens (watched) or goes back (failed or skipped).
  void RewardSuccess();
  void RewardFail();

 private:
  void Answer(bool opened);
};
