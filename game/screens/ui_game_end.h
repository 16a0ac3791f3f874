#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/object.h"

class EndFailUI;

// The container of the level-end panels. It takes over from the in-level HUD when a level is
// decided, and its operations open one panel at a time: each hides the panels it names, shows
// its own and starts it. The table, the VIP basket and the piggy bank call them (through the
// level's hooks, installed when the container wakes) as their own animations end.
class UIGameEnd : public engine::Behaviour {
 public:
  engine::Ref<::EndFailUI> EndFailUI;

  // The second-chance offer of a lost level.
  void InitializeFailUI();

  void Awake() override;

 private:
  static void Show(engine::Component* panel, bool shown);
};
