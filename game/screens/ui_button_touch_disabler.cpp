/*
 * Switches the touch manager off at a press and back on at a release, a disable or a destroy, with
 * pressed_ pairing the two.
 */
#include "game/screens/ui_button_touch_disabler.h"

#include "game/screens/event_reward.h"
#include "game/screens/flying_reward.h"
#include "game/tools/touch_manager.h"

namespace {
void SetTableTouch(bool on) {
  if (FeskTools::TouchManager::Instance) FeskTools::TouchManager::Instance->isActive = on;
}
}  // namespace

void UIButtonTouchDisabler::OnPointerPressed(const engine::PointerInfo&) {
  // Set before the reward's click runs, so that if the click hides this object, OnDisable still
  // gives the touch back.
  pressed_ = true;
  SetTableTouch(false);
  if (auto* event = GetComponent<EventReward>(); event && !event->isTutorial) {
    event->FlyingEventRewardButtonClick();
  } else if (auto* flying = GetComponent<FlyingReward>(); flying && !flying->isTutorial) {
    flying->FlyingRewardButtonClick();
  }
}

void UIButtonTouchDisabler::OnPointerReleased(const engine::PointerInfo&) { Release(); }
void UIButtonTouchDisabler::OnDisable() { Release(); }
void UIButtonTouchDisabler::OnDestroy() { Release(); }

void UIButtonTouchDisabler::Release() {
  // An element that was not pressed must not switch the table on while another one holds it off.
  if (!pressed_) return;
  pressed_ = false;
  SetTableTouch(true);
}
