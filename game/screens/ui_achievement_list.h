#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/clock.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/core/templates.h"
#include "engine/core/transform.h"
#include "engine/ui/text.h"
#include "game/player/stored_keys.h"

class UIAchievementLevel;
class ExtraHealthPopup;

// The challenge list of the home screen: one card per challenge level, the hearts they cost
// and the clock that refills one heart an hour up to three. The hearts catch up on the time
// away every time the list is shown.
class UIAchievementList : public engine::Behaviour {
 public:
  static constexpr const char* kFull = "FULL";

  engine::Template AchievementLevelTemplate;
  engine::Ref<engine::Transform> AchievementLevelsParent;
  engine::Ref<engine::Transform> AddButtonHeart;
  engine::Ref<engine::Text> hearthTxt;
  engine::Ref<engine::Text> hearthTimeTxt;
  bool hearthTimeLock = true;
  float hearthGainMinute = 60;
  engine::Ref<::ExtraHealthPopup> ExtraHealthPopup;
  int maxHearthCount = 3;
  std::string gainTimeKey = StoredKeys::HearthGainTimeKey;

  std::vector<engine::Ref<UIAchievementLevel>> cards;

  // When the next heart comes; the minimum date (long past) when none is due.
  engine::Seconds HearthGainTime() const;
  void SetHearthGainTime(engine::Seconds value) const;

  // Shows the heart count and, below full, the refill clock; full hides the add button.
  void UpdateHearthTxt();
  // Adds the hearts that have refilled since the stored refill time.
  void CheckHearthTime();
  // The hearts earned while away.
  void UpdateHearthCount();
  // A heart was spent: the clock starts unless it already runs.
  void UpdateTimeOnLevelClick();
  void OnExtraHelahtTap();
  void CloseAchievementLevelList();
  // "mm : ss" for the time left; empty when it has no positive minutes or seconds.
  static std::string ClockText(std::chrono::milliseconds remaining);

  void Start() override;
  void OnEnable() override;
  void Update() override;

 private:
  std::chrono::minutes GainPeriod() const;
  void ShowAddButton(bool shown);

  bool initialized_ = false;
  engine::Subscription hearts_;
};
