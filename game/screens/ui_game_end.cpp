#include "game/screens/ui_game_end.h"

#include "engine/core/game_object.h"
#include "game/gameplay/level_hooks.h"
#include "game/screens/end_fail_ui.h"

void UIGameEnd::Awake() {
  const engine::Ref<UIGameEnd> self = this;
  LevelHooks::EndScreens& slots = LevelHooks::Current().endScreens;
  slots.initializeFailUI = [self] {
    if (self) self->InitializeFailUI();
  };
}

void UIGameEnd::Show(engine::Component* panel, bool shown) {
  if (panel) panel->gameObject()->SetActive(shown);
}

void UIGameEnd::InitializeFailUI() {
  Show(EndFailUI.get(), true);
  if (EndFailUI) EndFailUI->InitializeFailUI();
}
