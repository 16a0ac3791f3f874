#pragma once

#include <deque>
#include <memory>

#include <glm/glm.hpp>

#include "engine/core/object.h"
#include "engine/ui_document/ui_element.h"

namespace engine {

// The surface a UI document is laid out on: the whole screen, in panel units. Elements that
// must stay clear of notches and rounded corners keep inside the screen's safe area themselves
// (a safe-area element sets its margins from it).
//
// A panel unit is scale * Screen::dpi() / referenceDpi pixels, so a document made at the
// reference dpi keeps its physical size on other screens; the panel's origin is the screen's
// top-left corner and y grows downwards.
//
// Layout is a column flow. The root fills the panel. Each shown child is placed below the
// previous one (margins do not merge), at its parent's left edge plus its left margin. A width
// is fixed, a percentage of the parent's width, or automatic: the parent's width less the
// child's side margins. A height is fixed, a percentage of the parent's height, or automatic:
// the children's heights with their margins (a percentage inside an automatic height counts
// as automatic). In a parent of a definite height, the space the children leave free goes to
// those that grow, in proportion to their flex-grow, and the space they lack is taken from
// those that shrink, in proportion to flex-shrink times their height (never below 0).
// Children may stick out of their parent; nothing is clipped. An element with display None
// keeps its last rectangle.
class UiPanel {
 public:
  // The dpi at which a panel unit is one pixel (at scale 1).
  static constexpr float kDefaultReferenceDpi = 96.0f;

  // A panel whose root, named "root", holds nothing yet.
  UiPanel();
  ~UiPanel();
  UiPanel(const UiPanel&) = delete;
  UiPanel& operator=(const UiPanel&) = delete;

  // Picking mode Ignore, so only the elements put in it stop the pointer.
  UiElement& root() { return *root_; }

  // The reference dpi and the scale that make a panel unit; both positive, anything else
  // throws std::invalid_argument. Neither change lays out again by itself.
  float referenceDpi() const { return referenceDpi_; }
  void SetReferenceDpi(float dpi);
  float scale() const { return scale_; }
  void SetScale(float scale);
  // Screen pixels per panel unit at the screen's current dpi.
  float pixelsPerUnit() const;
  // The screen's size in panel units.
  glm::vec2 size() const;

  // Between screen pixels (origin bottom-left, y up) and panel units (origin top-left, y down).
  glm::vec2 ScreenToPanel(const glm::vec2& screen) const;
  glm::vec2 PanelToScreen(const glm::vec2& panel) const;

  // Lays the tree out if anything changed since the last pass (its tree, a style value, the
  // screen), then raises geometryChanged on every element whose rectangle changed.
  void UpdateLayout();
  // The top-most shown element with picking mode Position under a panel point, or null.
  UiElement* Pick(const glm::vec2& panelPoint);

  // The pointer, in screen pixels: a click is a press and a release on the same element (or
  // inside it), raised on that element and its ancestors.
  // A press on nothing, a cancelled release, or a release outside the pressed element
  // raises nothing.
  void PointerPressed(const glm::vec2& screen);
  void PointerReleased(const glm::vec2& screen, bool cancelled);

 private:
  friend class UiElement;
  struct GeometryChange {
    Ref<UiElement> element;
    Rect before, after;
  };
  void MarkLayoutDirty() { dirty_ = true; }
  void LayoutChildren(UiElement& parent, bool parentHeightAuto);
  void Place(UiElement& element, const Rect& rect);

  std::unique_ptr<UiElement> root_;
  float referenceDpi_ = kDefaultReferenceDpi;
  float scale_ = 1.0f;
  bool dirty_ = true;
  glm::vec2 laidOutSize_{-1.0f};
  std::deque<GeometryChange> pendingChanges_;
  Ref<UiElement> pressed_;
};

}  // namespace engine
