#pragma once

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"

class AchievementLuckyWheelHalfUI;
class AchievementRetryUI;
class AchievementEarnedMoneyUI;

// The end of a challenge level: its stars, the star reward offered through the multiplier
// (paid only by a claim), and the retry or continue. The HUD root opens it 2 s after the
// challenge ends; it runs once per play.
class UIAchievementEnd : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> AchievementSuccessUI;
  engine::Ref<engine::GameObject> AchievementFailUI;
  engine::Ref<::AchievementLuckyWheelHalfUI> AchievementLuckyWheelHalfUI;
  engine::Ref<::AchievementRetryUI> AchievementRetryUI;
  engine::Ref<::AchievementEarnedMoneyUI> AchievementEarnedMoneyUI;
  std::vector<engine::Ref<engine::GameObject>> Stars;
  int starCount = 0;
  bool activateLock = false;
  float earnedMoney = 0;

  // Shows the panel and starts it; a second call does nothing.
  void Open();
  void InitializeStars();
  void InitializeSuccessUI();
  void InitializeFailUI();
  void InitializeRetryUI();
  // Home: the challenge's event and save, then its flag clears and its best stars rise.
  void ContinueButtonClick();

 private:
  bool opened_ = false;
};
