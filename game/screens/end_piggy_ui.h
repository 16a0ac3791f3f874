#pragma once

#include "engine/core/coroutine.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "game/screens/end_ui_base.h"

// The piggy bank's top-up: a rewarded ad (free on the very first fill) puts the level's money
// into the bank once more (twice more later) with more fill steps; a bank that becomes full is
// cracked. A decline, a failed ad or the continue of an empty table lead to the gift box.
class EndPiggyUI : public EndUIBase {
 public:
  static constexpr float kAfterTopUpSeconds = 0.75f;

  engine::Ref<engine::GameObject> piggyNoThanksButton;
  engine::Ref<engine::GameObject> piggyContinueButton;
  engine::Ref<engine::GameObject> piggyRewardButton;
  engine::Ref<engine::GameObject> piggyRewardFreeButton;
  bool buttonLock = false;
  // A rewarded ad has been asked for and has not answered yet.
  bool rewardPending = false;

  // Shows the panel's buttons for what lies on the table: only continue on an empty table, else the
  // top-up (free on the first fill) and no thanks after a pause.
  void ActivateNoThanksButton();
  // Asks for the rewarded top-up; a tap while it is open or after a choice does nothing.
  void OnPiggy3xButtonTap();
  // The first fill's free top-up: as a watched ad.
  void OnPiggyFreeButtonTap();
  // Passes the bank by to the gift box; a second tap does nothing.
  void OnPiggyNoThanksButtonTap();
  // The top-up, as the class comment says; a full bank hides the panel for the player's taps,
  // else the gift box follows.
  void PiggyRewardSuccess();
  // The ad failed or was skipped: as no thanks.
  void PiggyRewardFail();

 private:
  engine::Coroutine AfterTopUp();
};
