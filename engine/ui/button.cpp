/*
 * Derives a button's state from its own flag, the enclosing canvas groups and the pressed flag,
 * and shows it as a tint on the target graphic. The state is computed on demand, but the tint is
 * stored in the graphic, so whatever changes an input must lead to ApplyTint.
 */
#include "engine/ui/button.h"

#include "engine/core/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace engine {

void Button::SetInteractable(bool interactable) {
  interactable_ = interactable;
  // Otherwise a button switched off and on again during a press would come back as Pressed.
  if (!interactable) pressed_ = false;
  ApplyTint();
}

bool Button::IsInteractable() const { return interactable_ && CanvasGroup::InteractableAt(*transform()); }

ButtonState Button::state() const {
  if (!IsInteractable()) return ButtonState::Disabled;
  return pressed_ ? ButtonState::Pressed : ButtonState::Normal;
}

void Button::SetTargetGraphic(Graphic* graphic) {
  // The old graphic goes back to white, or it would keep the last state's tint with no button
  // updating it.
  if (Graphic* old = targetGraphic_.get(); old && old != graphic) old->SetTint(Color::White());
  targetGraphic_ = graphic;
  ApplyTint();
}

void Button::SetTints(const ButtonTints& tints) {
  tints_ = tints;
  ApplyTint();
}

void Button::ApplyTint() {
  Graphic* graphic = targetGraphic_.get();
  if (!graphic) return;
  switch (state()) {
    case ButtonState::Normal: graphic->SetTint(tints_.normal); break;
    case ButtonState::Pressed: graphic->SetTint(tints_.pressed); break;
    case ButtonState::Disabled: graphic->SetTint(tints_.disabled); break;
  }
}

void Button::OnPointerPressed(const PointerInfo&) {
  // A press on a disabled button is not remembered, so it does not show as Pressed if the button
  // becomes interactable before the release.
  pressed_ = IsInteractable();
  ApplyTint();
}

void Button::OnPointerReleased(const PointerInfo&) {
  pressed_ = false;
  ApplyTint();
}

void Button::OnPointerClicked(const PointerInfo&) {
  // Tested again at the click, since a group may have changed after the press.
  if (IsInteractable()) clicked_.Invoke();
}

void Button::RefreshTintsBelow(const Transform& root) {
  for (Button* button : root.gameObject()->GetComponentsInChildren<Button>(true)) button->ApplyTint();
}

void Button::Awake() {
  RectTransform::Ensure(gameObject());
  if (!targetGraphic_) targetGraphic_ = GetComponent<Graphic>();
}

void Button::OnEnable() { ApplyTint(); }

void Button::OnDisable() {
  pressed_ = false;
  ApplyTint();
}

}  // namespace engine
