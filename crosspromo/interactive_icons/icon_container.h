#pragma once

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/object.h"

namespace engine {
class CanvasGroup;
}

namespace Tessarin::CrossPromo {

class InteractiveIconsUiSingleDisplay;

// Shows a group of single icon displays while any of them is visible: while active, a display
// shown makes the container's group opaque and interactable, and the last one hidden makes it
// transparent and not interactable. Main thread.
class IconContainer : public engine::Behaviour {
 public:
  engine::Ref<engine::CanvasGroup> canvasGroup;

  // The single displays under the container, collected when it is created.
  const std::vector<engine::Ref<InteractiveIconsUiSingleDisplay>>& Icons() const { return icons_; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnShown();
  void OnHidden();
  void SetShown(bool shown);

  std::vector<engine::Ref<InteractiveIconsUiSingleDisplay>> icons_;
  std::vector<engine::Subscription> subscriptions_;  // held while active
};

}  // namespace Tessarin::CrossPromo
