/*
 * Stacks a parent's active RectTransform children downwards from its top edge. Each setter stores
 * its value and calls Reflow, which walks the children in sibling order with a running top offset
 * and places each one from its own size and pivot. preferredHeight makes the same walk but only
 * adds up heights. Enabling registers the group with the CanvasUpdateSystem and reflows at once;
 * disabling takes it off again.
 */
#include "engine/ui/vertical_layout_group.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/ui/canvas_update_system.h"
#include "engine/ui/rect_transform.h"

namespace engine {

namespace {

template <class Visit>
void ForEachLaidOutChild(const Transform& parent, Visit&& visit) {
  for (Transform* child : parent.children()) {
    auto* rt = dynamic_cast<RectTransform*>(child);
    if (rt && rt->gameObject()->activeSelf()) visit(*rt);
  }
}

}  // namespace

void VerticalLayoutGroup::SetSpacing(float spacing) {
  spacing_ = spacing;
  Reflow();
}

void VerticalLayoutGroup::SetPadding(const Padding& padding) {
  padding_ = padding;
  Reflow();
}

void VerticalLayoutGroup::SetChildAlignment(HorizontalAlignment alignment) {
  alignment_ = alignment;
  Reflow();
}

// The spacing counts gaps, not children: three children of 20 with spacing 5 need 60 + 2 * 5 = 70
// plus padding. With no children only the padding is left.
float VerticalLayoutGroup::preferredHeight() const {
  float height = padding_.top + padding_.bottom;
  int count = 0;
  ForEachLaidOutChild(*transform(), [&](const RectTransform& child) {
    height += child.rect().height;
    ++count;
  });
  return count > 0 ? height + spacing_ * static_cast<float>(count - 1) : height;
}

void VerticalLayoutGroup::Reflow() {
  // The flag turns away a Reflow entered while this one is still placing children.
  if (reflowing_ || !isActiveAndEnabled()) return;
  reflowing_ = true;
  const float anchorX = alignment_ == HorizontalAlignment::Left ? 0.0f
                        : alignment_ == HorizontalAlignment::Center ? 0.5f
                                                                     : 1.0f;
  // Offsets are measured from the parent's top edge with y up, so moving down makes them more
  // negative.
  float top = -padding_.top;
  ForEachLaidOutChild(*transform(), [&](RectTransform& child) {
    const glm::vec2 size = child.rect().size();
    const glm::vec2 pivot = child.pivot();
    float x = 0;
    switch (alignment_) {
      case HorizontalAlignment::Left: x = padding_.left + pivot.x * size.x; break;
      // Uneven padding shifts the centre by half the difference: left 20, right 0 gives 10. A
      // child 100 wide with pivot 0 then gets x = 10 - 50 = -40.
      case HorizontalAlignment::Center: x = (padding_.left - padding_.right) * 0.5f + (pivot.x - 0.5f) * size.x; break;
      case HorizontalAlignment::Right: x = -padding_.right - (1.0f - pivot.x) * size.x; break;
    }
    const glm::vec2 anchor(anchorX, 1.0f);
    // The position is that of the pivot, not the top edge: with top at -10, height 40 and pivot
    // 0.5, y is -30.
    child.Place(anchor, anchor, {x, top - (1.0f - pivot.y) * size.y}, size);
    top -= size.y + spacing_;
  });
  reflowing_ = false;
}

void VerticalLayoutGroup::Awake() { RectTransform::Ensure(gameObject()); }

void VerticalLayoutGroup::OnEnable() {
  Engine::Current().GetSystem<CanvasUpdateSystem>().Add(this);
  Reflow();
}

void VerticalLayoutGroup::OnDisable() { Engine::Current().GetSystem<CanvasUpdateSystem>().Remove(this); }

}  // namespace engine
