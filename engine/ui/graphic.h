#pragma once

#include <optional>

#include "engine/core/behaviour.h"
#include "engine/core/color.h"
#include "engine/screen/rect.h"

namespace engine {

class Canvas;
class RectTransform;

// Base of the UI elements that draw (images, raw images, texts). What a renderer needs is
// readable here: the colour times the tint, the alpha of the enclosing canvas groups, the
// clipping of the enclosing masks. A graphic is a raycast target unless told otherwise; its
// object gets a RectTransform when it wakes if it has none.
class Graphic : public Behaviour {
 public:
  // The element's own colour, white at first (for a text, the colour of its untagged runs).
  Color color() const { return color_; }
  void SetColor(Color color) { color_ = color; }
  // Multiplies the colour; set by the control that shows a state with it (a button).
  Color tint() const { return tint_; }
  void SetTint(Color tint) { tint_ = tint; }
  // Whether the pointer can hit this element (true at first); a graphic that is not lets the
  // pointer through to what lies below.
  bool raycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool target) { raycastTarget_ = target; }

  // The element's RectTransform (null only before Awake), and the outermost canvas above or on
  // it (null when the element is under no canvas, and then nothing draws it).
  RectTransform* rectTransform() const;
  Canvas* canvas() const;
  // The colour's alpha times the tint's and every enclosing canvas group's alpha.
  float effectiveAlpha() const;
  // Colour times tint, with the effective alpha.
  Color drawColor() const;
  // The screen rectangle the enclosing masks let this graphic draw in; empty when no mask
  // encloses it.
  std::optional<Rect> clipRect() const;

  void Awake() override;
  // Called when the size of the element's rectangle changed (not for a move), on the graphic
  // its RectTransform counts as the element's.
  virtual void OnRectTransformDimensionsChange() {}

 private:
  Color color_ = Color::White();
  Color tint_ = Color::White();
  bool raycastTarget_ = true;
};

}  // namespace engine
