#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/ui/text.h"

// The home panel: the level label, the play button and the buttons of the room, challenge
// list, lucky wheel and shop, each with its attention mark (the mark's parent is its button).
// The four buttons stay hidden until three levels are won.
class UIHome : public engine::Behaviour {
 public:
  static constexpr int kFirstLevels = 3;

  engine::Ref<engine::Text> currentLevelTxt;
  engine::Ref<engine::GameObject> roomUpgradeIcon;
  engine::Ref<engine::GameObject> achievementUpgradeIcon;
  engine::Ref<engine::GameObject> luckyWhellIcon;
  engine::Ref<engine::GameObject> shopIcon;

  // Shows or hides the room's (and the challenge list's) attention mark; in the first three levels
  // neither shows.
  void ToggleRoomExclamationMark(bool shown);
  void ToggleAchievementExclamationMark(bool shown);
  // Outside the first levels: the wheel's mark shows exactly when a free spin is available.
  void ToggleLuckyWheelExclamationMark();
  // Outside the first levels: the mark shows when a skin not yet owned is affordable.
  void ToggleShopExclamationMark();
  void ToggleRoomButton();
  void ToggleAchievementButton();
  void ToggleShopButton();
  // Fewer than three levels won (gift-box levels counted).
  static bool IsFirst3Level();
  void PlayButtonClicked();

  void Awake() override;
  void Start() override;
};
