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

  void ActivateNoThanksButton();
  void OnPiggy3xButtonTap();
  void OnPiggyFreeButtonTap();
  void OnPiggyNoThanksButtonTap();
  void PiggyRewardSuccess();
  void PiggyRewardFail();

 private:
  engine::Coroutine AfterTopUp();
};
