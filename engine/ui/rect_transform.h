#pragma once

#include <array>

#include <glm/glm.hpp>

#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/screen/rect.h"

namespace engine {

class Canvas;
class CanvasGroup;
class GameObject;
class Graphic;
class RectMask;

// The transform of a UI element: a rectangle placed inside its parent's rectangle.
//
// The anchors (anchorMin, anchorMax) are points of the parent's rectangle, normalized to it.
// The element's size is the anchors' span of the parent plus sizeDelta (with both anchors on
// one point, sizeDelta is the size). The pivot is the element's own point, normalized to its
// rectangle, that the local position puts in place; anchoredPosition is the pivot's offset
// from the point of the anchors' rectangle at the pivot's position. Local x and y follow from
// these and are kept in step both ways: moving the transform directly changes
// anchoredPosition, and a change of the parent's rectangle moves the element with its anchors.
// A RectTransform under a plain Transform (or none) sees a zero-size parent at its origin.
//
// AddComponent<RectTransform>() replaces an object's transform and keeps its pose and place
// in the hierarchy; the anchored position is read from the pose it keeps, and RectTransform
// children stay where they are.
class RectTransform : public Transform {
 public:
  RectTransform() = default;

  // The object's RectTransform, added first if it still has a plain Transform.
  static RectTransform* Ensure(GameObject* object);

  // Each anchor alone, both (0.5, 0.5) at first; setting one keeps the other, anchoredPosition
  // and sizeDelta, as SetAnchors does. Values outside 0..1 are taken as they are.
  glm::vec2 anchorMin() const { return anchorMin_; }
  void SetAnchorMin(const glm::vec2& anchor) { SetAnchors(anchor, anchorMax_); }
  glm::vec2 anchorMax() const { return anchorMax_; }
  void SetAnchorMax(const glm::vec2& anchor) { SetAnchors(anchorMin_, anchor); }
  // Keeps anchoredPosition and sizeDelta.
  void SetAnchors(const glm::vec2& min, const glm::vec2& max);
  glm::vec2 pivot() const { return pivot_; }
  // Keeps anchoredPosition: the rectangle moves around the pivot's place.
  void SetPivot(const glm::vec2& pivot);
  // In the parent's local units (canvas units under a canvas); setting either moves or resizes
  // the element, with its children, at once.
  glm::vec2 anchoredPosition() const { return anchoredPosition_; }
  void SetAnchoredPosition(glm::vec2 position);
  // 100 x 100 at first; with anchors apart it is added to their span, so it may be negative.
  glm::vec2 sizeDelta() const { return sizeDelta_; }
  void SetSizeDelta(glm::vec2 delta);
  // Sets sizeDelta so the rectangle gets this size with the current anchors.
  void SetSize(const glm::vec2& size);
  // Anchors, anchored position and size delta at once (what a layout sets).
  void Place(const glm::vec2& anchorMin, const glm::vec2& anchorMax, const glm::vec2& anchoredPosition,
             const glm::vec2& sizeDelta);

  // The rectangle in local space: its corner is -pivot * size.
  Rect rect() const { return rect_; }
  // Bottom-left, top-left, top-right, bottom-right, in world space.
  std::array<glm::vec3, 4> worldCorners() const;
  // The screen pixels the rectangle covers (the bounds of its corners as its canvas shows them).
  Rect screenRect() const;
  // The outermost canvas above (or on) this element, if any.
  Canvas* rootCanvas() const;

  // The UI parts on this element, kept here so the pointer routing finds them without a
  // search (an element has at most one of each that counts). Null where there is none or it
  // was destroyed.
  struct Parts {
    Ref<Graphic> graphic;
    Ref<CanvasGroup> group;
    Ref<RectMask> mask;
  };
  // Filled when the RectTransform is made and as each part wakes.
  const Parts& parts() const { return parts_; }

  // Re-parents like Transform::SetParent. Keeping the world pose also keeps the rectangle's
  // size and screen place; keeping the local pose keeps anchoredPosition and sizeDelta, so the
  // element takes the same place relative to the new parent's rectangle.
  void SetParent(Transform* parent, bool worldPositionStays = true);

 protected:
  void OnTransformChanged() override;
  void OnParentChanged() override;
  void OnChildrenChanged() override;

 private:
  friend class Graphic;
  friend class CanvasGroup;
  friend class RectMask;

  void FindParts();
  Rect ParentRect() const;
  Rect ComputeRect(const Rect& parentRect) const;
  glm::vec2 AnchorReference(const Rect& parentRect) const;
  // Brings rect and local position in line with the parent's rectangle.
  void Resync();
  // The other way round: anchoredPosition and sizeDelta follow from the current local position
  // and size under the parent's rectangle, so nothing moves.
  void KeepPlaceUnderParent();
  void WriteLocalPosition(const glm::vec2& xy);
  // Takes the new rectangle and tells the children (and layouts) that depend on it.
  void SetRectAndPropagate(const Rect& rect);
  void AfterRectChange(const Rect& old);
  void ReflowLayoutOf(Transform* owner);

  glm::vec2 anchorMin_{0.5f};
  glm::vec2 anchorMax_{0.5f};
  glm::vec2 pivot_{0.5f};
  glm::vec2 anchoredPosition_{0.0f};
  glm::vec2 sizeDelta_{100.0f};
  Rect rect_{-50, -50, 100, 100};
  glm::vec2 syncedLocal_{0.0f};  // the local x, y that anchoredPosition_ stands for
  bool synced_ = false;
  bool writing_ = false;
  int reparentKeepsWorld_ = -1;  // set by SetParent; -1 when re-parented through Transform
  Parts parts_;
};

}  // namespace engine
