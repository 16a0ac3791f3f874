#pragma once

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/coroutine.h"
#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/templates.h"
#include "engine/ui/image.h"

class UIGamePlay;
class UIGameEnd;
class UICurrency;
class UIAchievementEnd;
class TutorialUI;

// The root of the game scene's screens: the in-level HUD, the level-end container and the
// currency counter, switched as the level starts and ends. It installs the level's HUD slots
// when it wakes. One per game scene: a later one destroys its object.
class UIManager : public engine::Behaviour {
 public:
  static inline engine::Ref<UIManager> Instance;

  engine::Ref<::UIGamePlay> UIGamePlay;
  engine::Ref<::UIGameEnd> UIGameEnd;
  // The challenge-end panel, shown `gameEndDelayTime` after a challenge level is decided.
  engine::Ref<::UIAchievementEnd> UIAchievementEnd;
  engine::Ref<UICurrency> CurrencyCanvas;
  engine::Ref<::TutorialUI> TutorialUI;
  float gameEndDelayTime = 2;
  // The glow stripe that sweeps across rewarded-offer buttons.
  engine::Template RewardButtonGlowImageTemplate;
  // The ad icons on the scene's rewarded buttons, listed as the screens are built; pickups add
  // theirs when they start.
  std::vector<engine::Ref<engine::Image>> AdIcons;

  // The level started: the HUD and the currency counter show.
  void GameStarted();
  // Won or lost: the HUD leaves, and the level-end container (or the challenge-end panel)
  // takes over.
  void GameEnded(bool isWin);
  void ToggleCurrencyCanvas(bool shown);
  // Every listed icon shows the game's ad icon.
  void UpdateRewardIcons();

  void Awake() override;
  void Start() override;

 private:
  engine::Coroutine ShowAchievementEndLater();
  void InstallHooks();

  engine::Subscription started_;
  engine::Subscription ended_;
};
