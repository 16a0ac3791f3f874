#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/color.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/ui/pointer_receivers.h"

namespace engine {

class Graphic;

enum class ButtonState { Normal, Pressed, Disabled };

// The tints a button gives its target graphic in each state.
struct ButtonTints {
  Color normal = Color::White();
  Color pressed{0.78f, 0.78f, 0.78f, 1.0f};
  Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
};

// A control that raises `clicked` when tapped while interactable. It shows its state (pressed
// while the pointer is down on it, disabled while not interactable) as a tint on its target
// graphic, by default the first graphic on its object. It is interactable when its own flag
// is on and every enclosing canvas group is interactable; the tint follows every change of
// either without being polled each frame.
class Button : public Behaviour,
               public PointerPressReceiver,
               public PointerReleaseReceiver,
               public PointerClickReceiver {
 public:
  // Raised on a click (press and release on the button) while it is interactable.
  Event<>& clicked() { return clicked_; }

  // The button's own flag; IsInteractable also asks the canvas groups above it. Switching it
  // off lets go of a press.
  bool interactable() const { return interactable_; }
  void SetInteractable(bool interactable);
  bool IsInteractable() const;
  // Disabled when not interactable, else pressed or normal.
  ButtonState state() const;

  // The graphic tinted by the state (null: none); a graphic replaced goes back to white.
  Graphic* targetGraphic() const { return targetGraphic_.get(); }
  void SetTargetGraphic(Graphic* graphic);
  // The tint of each state, shown at once when set.
  const ButtonTints& tints() const { return tints_; }
  void SetTints(const ButtonTints& tints);

  void OnPointerPressed(const PointerInfo& pointer) override;
  void OnPointerReleased(const PointerInfo& pointer) override;
  void OnPointerClicked(const PointerInfo& pointer) override;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  // Shows the state again on every button at or below `root` (canvas groups call this when
  // they change, RectTransforms when they move to another parent).
  static void RefreshTintsBelow(const Transform& root);

 private:
  void ApplyTint();

  Event<> clicked_;
  bool interactable_ = true;
  bool pressed_ = false;
  Ref<Graphic> targetGraphic_;
  ButtonTints tints_;
};

}  // namespace engine
