/*
 * Gives the level-end panels their link to the container and their button pop-in; a delayed button
 * passes through ActivateLater into ActivateButton.
 */
#include "game/screens/end_ui_base.h"

#include "engine/tween/tweens.h"
#include "game/screens/ui_game_end.h"

void EndUIBase::InitializeBase() { UIGameEnd = GetComponentInParent<::UIGameEnd>(true); }

::UIGameEnd* EndUIBase::Container() {
  if (!UIGameEnd) UIGameEnd = GetComponentInParent<::UIGameEnd>(true);
  return UIGameEnd.get();
}

void EndUIBase::ActivateButton(engine::GameObject* button) {
  if (!button) return;
  // The scale drops to zero before the button is shown, so it does not flash at full size.
  button->transform()->SetLocalScale(glm::vec3(0.0f));
  button->SetActive(true);
  engine::Tweens::Scale(button->transform(), glm::vec3(1.0f), kButtonPopSeconds).WithEase(engine::Ease::Linear);
}

void EndUIBase::ActivateButtonAfterTime(engine::GameObject* button) { StartCoroutine(ActivateLater(button)); }

engine::Coroutine EndUIBase::ActivateLater(engine::Ref<engine::GameObject> button) {
  co_await engine::WaitForSeconds(kDelayedButtonSeconds);
  // Both are read after the wait, so a choice made meanwhile still counts and a button that is
  // gone by then is skipped.
  if (!activateLock && button) ActivateButton(button.get());
}
