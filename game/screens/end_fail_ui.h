#pragma once

#include "engine/core/coroutine.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/screens/end_ui_base.h"

// The lost level's panel: a rewarded second chance (fresh money from the pipe and play goes on)
// under a nine-second count-down, and a retry. One second chance per level play: once taken
// the offer ignores taps for the rest of the play, even when the level fails again.
class EndFailUI : public EndUIBase {
 public:
  engine::Ref<engine::GameObject> addMoreCashButton;
  engine::Ref<engine::GameObject> retryButton;
  engine::Ref<engine::Image> timerFillImg;
  engine::Ref<engine::Text> timerTxt;
  bool isTimerEnd = false;
  float totalTime = 9;
  float failTime = 0;
  // The offer has been taken; never cleared.
  bool buttonLock = false;

  // Starts the second chance's countdown; at its end the offer shrinks away.
  void InitializeFailUI();
  // Asks for the rewarded ad of the second chance; a tap while it is open or after the countdown
  // does nothing.
  void OnAddCashRewardButtonClick();
  // The second chance: the pipe comes down with fresh money and the HUD comes back; after the
  // countdown it does nothing.
  void AddCashRewardSuccess();
  // No second chance: home, the level lost.
  void AddCashRewardFail();
  // Shows an interstitial and goes home to play the level again.
  void RetryButtonClick();

 private:
  engine::Coroutine CountDown();
};
