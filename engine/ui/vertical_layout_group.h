#pragma once

#include "engine/core/behaviour.h"

namespace engine {

struct Padding {
  float left = 0, right = 0, top = 0, bottom = 0;
};

enum class HorizontalAlignment { Left, Center, Right };

// Stacks the active RectTransform children from the top of the rectangle down, in sibling
// order, each as tall as its own rectangle, with `spacing` between them and `padding` inside
// the edges; horizontally each is aligned to the left, centre or right of the padded area. The
// group owns its children's anchors (it puts them on the top edge, keeping their size) and
// anchored positions; it does not size them or itself. It re-flows when children join, leave
// or change order, when a child's or its own size changes, and at every frame's layout pass
// (which catches children switched off or on).
class VerticalLayoutGroup : public Behaviour {
 public:
  // In the group's local units, 0 and Left at first; each setter re-flows at once, and a
  // negative spacing is kept (the children overlap).
  float spacing() const { return spacing_; }
  void SetSpacing(float spacing);
  Padding padding() const { return padding_; }
  void SetPadding(const Padding& padding);
  HorizontalAlignment childAlignment() const { return alignment_; }
  void SetChildAlignment(HorizontalAlignment alignment);

  // The height the children need: padding, their heights and the spacing between them.
  float preferredHeight() const;
  // Places the children now; does nothing while the group is inactive or disabled, or when a
  // child's resize calls it during its own re-flow.
  void Reflow();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  float spacing_ = 0;
  Padding padding_;
  HorizontalAlignment alignment_ = HorizontalAlignment::Left;
  bool reflowing_ = false;
};

}  // namespace engine
