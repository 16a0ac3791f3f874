#pragma once

#include "engine/core/behaviour.h"
#include "engine/ui/pointer_receivers.h"
#include "engine/ui_document/ui_panel.h"

namespace engine {

// A UI document in the scene: a panel shown over every canvas while the component is active
// and enabled. It takes the pointer before the canvases wherever one of its elements can be
// picked, so a tap on the document never reaches what lies under it. Documents with a higher
// sorting order come first. The panel is laid out before every pointer test and after each
// frame's LateUpdate.
class UiDocument : public Behaviour, public PointerOverlay {
 public:
  // The document's panel and its root element, which live as long as the component.
  UiPanel& panel() { return panel_; }
  UiElement& root() { return panel_.root(); }
  // Higher orders take the pointer first; 0 by default.
  int sortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }

  int overlayOrder() const override { return sortingOrder_; }
  // Lays the panel out, then whether a pickable element lies under a screen point.
  bool HitTest(const glm::vec2& screen) override;
  void OnOverlayPressed(const glm::vec2& screen) override { panel_.PointerPressed(screen); }
  void OnOverlayReleased(const glm::vec2& screen, bool cancelled) override { panel_.PointerReleased(screen, cancelled); }

  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override { panel_.UpdateLayout(); }

 private:
  UiPanel panel_;
  int sortingOrder_ = 0;
};

}  // namespace engine
