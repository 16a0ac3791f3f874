#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/coroutine.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"

class UIGameEnd;

// A panel of the level-end screens (and of the challenge end). It finds its container among
// its parents on its first frame and pops its buttons in: at once, or a second after the offer
// unless the player has already made the panel's rewarded choice.
class EndUIBase : public engine::Behaviour {
 public:
  static constexpr float kButtonPopSeconds = 0.5f;
  static constexpr float kDelayedButtonSeconds = 1;

  // The container above the panel; null when there is none.
  engine::Ref<::UIGameEnd> UIGameEnd;
  // The player made the panel's rewarded choice: a delayed button is not shown any more.
  bool activateLock = false;

  // From zero scale, shown, to full scale over 0.5 s.
  void ActivateButton(engine::GameObject* button);
  // The same after 1 s, unless `activateLock` is set by then. Stops when the panel is hidden.
  void ActivateButtonAfterTime(engine::GameObject* button);

  // The first-frame step; a panel that overrides it runs this one first.
  virtual void InitializeBase();
  void Start() override { InitializeBase(); }

 protected:
  // The container, looked up now if the first frame has not run yet.
  ::UIGameEnd* Container();

 private:
  engine::Coroutine ActivateLater(engine::Ref<engine::GameObject> button);
};
