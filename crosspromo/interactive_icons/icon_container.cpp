/*
 * Drives one canvas group from the Shown and Hidden events of the icon displays found at Awake,
 * listening only between OnEnable and OnDisable.
 */
#include "crosspromo/interactive_icons/icon_container.h"

#include <algorithm>

#include "crosspromo/interactive_icons/interactive_icons_ui_single_display.h"
#include "engine/ui/canvas_group.h"

namespace Tessarin::CrossPromo {

void IconContainer::Awake() {
  for (InteractiveIconsUiSingleDisplay* display : GetComponentsInChildren<InteractiveIconsUiSingleDisplay>(true)) {
    icons_.emplace_back(display);
  }
}

void IconContainer::OnEnable() {
  for (const auto& icon : icons_) {
    InteractiveIconsUiSingleDisplay* display = icon.get();
    if (!display) continue;
    subscriptions_.push_back(display->Shown().Subscribe([this](InteractiveIconsUiSingleDisplay&) { OnShown(); }));
    subscriptions_.push_back(display->Hidden().Subscribe([this](InteractiveIconsUiSingleDisplay&) { OnHidden(); }));
  }
}

void IconContainer::OnDisable() { subscriptions_.clear(); }

void IconContainer::OnShown() { SetShown(true); }

void IconContainer::OnHidden() {
  // One Hidden event is not enough to hide the group: of three visible icons, the first two to
  // hide change nothing and the third makes it transparent. Displays that no longer exist count as
  // not visible.
  const bool anyVisible = std::any_of(icons_.begin(), icons_.end(), [](const auto& icon) { return icon && icon->IsVisible(); });
  if (!anyVisible) SetShown(false);
}

void IconContainer::SetShown(bool shown) {
  if (engine::CanvasGroup* group = canvasGroup.get()) {
    group->SetAlpha(shown ? 1.0f : 0.0f);
    group->SetInteractable(shown);
  }
}

}  // namespace Tessarin::CrossPromo
