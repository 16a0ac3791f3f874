#pragma once

#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/ui/text.h"
#include "game/screens/end_ui_base.h"

// The challenge end's last step: a rewarded replay of the same challenge (no heart spent, this
// attempt's stars not stored) or continue home.
class AchievementRetryUI : public EndUIBase {
 public:
  static constexpr float kRetryGrowSeconds = 0.5f;
  static constexpr float kBigContinueScale = 2;

  engine::Ref<engine::Transform> RetryButton;
  engine::Ref<engine::Transform> ContinueButton;
  engine::Ref<engine::Text> moneyTxt;
  bool buttonLock = false;
  // A rewarded ad has been asked for and has not answered yet.
  bool rewardPending = false;

  // Three stars: only a double-size continue; else the retry grows in and continue follows
  // after 1 s.
  void OpenRetryButton();
  void UpdateMoneyText(float value);
  void OnRetryRewardButtonTap();
  void RetryRewardSuccess();
  void RetryRewardFail();
  void OnContinueButtonTap();
};
