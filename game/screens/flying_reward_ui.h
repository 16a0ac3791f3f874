#pragma once

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/coroutine.h"
#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/templates.h"

class Level;

// Sends the level's flying pickups across the screen, one at a time: the first after the
// level's waiting time, and the next that long after a pickup flew by untapped. On the level
// that teaches the cash rain a free tutorial pickup comes instead, once the start money is
// down. No pickup shows after the last basket closed.
class FlyingRewardUI : public engine::Behaviour {
 public:
  static constexpr int kTutorialLevel = 2;
  // The last one created.
  static inline engine::Ref<FlyingRewardUI> Instance;

  bool isFlyingRewardActive = false;
  engine::Template FlyingRewardTutorialTemplate;
  std::vector<engine::Ref<engine::GameObject>> flyingRewardObjects;

  // Sends the tutorial's free cash-rain pickup and closes play until it is taken.
  void ActivateTutorialCashRain();
  // Starts the wait for the next pickup.
  void ActivateFlyingRewards();
  // The second chance: the pickups on screen go, and the wait starts again.
  void CloseAllFlyingRewards();
  void EndFlyingRewards();

  void Awake() override { Instance = this; }
  void Start() override;

 private:
  static const Level* PlayedLevel();
  static bool HasFlyingRewards(const Level* level);
  engine::Coroutine WaitForNext(float seconds);

  engine::Subscription moneyDown_;
  engine::Subscription lidsClosed_;
};
