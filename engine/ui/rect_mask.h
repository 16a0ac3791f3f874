#pragma once

#include <optional>

#include "engine/core/behaviour.h"
#include "engine/screen/rect.h"

namespace engine {

class Transform;

// Clips what lies below it in the hierarchy to its own rectangle: the pointer does not reach
// the parts outside it, and a renderer draws only inside clipRect(). The mask's own object is
// not clipped by it. Nested masks clip to the intersection.
class RectMask : public Behaviour {
 public:
  // The mask's screen rectangle in pixels; empty while its object has no RectTransform.
  Rect screenRect() const;

  // The intersection of the active, enabled masks above `at` (not on it); empty when there are
  // none, and a zero-size rectangle when they do not overlap.
  static std::optional<Rect> ClipRectAt(const Transform& at);

  void Awake() override;
};

}  // namespace engine
