#pragma once

#include <memory>

#include "engine/rendering/sprite.h"
#include "engine/ui/graphic.h"

namespace engine {

enum class ImageType { Simple, Sliced, Filled };

// How a filled image shows its fill amount.
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

// Where a fill starts. Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial90: the
// corner 0 bottom-left, 1 top-left, 2 top-right, 3 bottom-right. Radial180 and Radial360: the
// edge 0 bottom, 1 left, 2 top, 3 right.
using FillOrigin = int;

// A sprite in a rectangle, tinted by the colour. A filled image shows only the fill amount of
// it, cut by the fill method from the fill origin.
class Image : public Graphic {
 public:
  // The sprite shown, shared with its other users; null (at first) fills the rectangle with the
  // colour alone.
  const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
  void SetSprite(std::shared_ptr<Sprite> sprite) { sprite_ = std::move(sprite); }
  // Simple at first; the fill settings below are read only by a Filled image.
  ImageType type() const { return type_; }
  void SetType(ImageType type) { type_ = type; }

  // The share shown, 1 (all) at first; a value outside 0..1 is clamped.
  float fillAmount() const { return fillAmount_; }
  void SetFillAmount(float amount);
  FillMethod fillMethod() const { return fillMethod_; }
  // Starts again from origin 0 when the current origin does not exist for the new method.
  void SetFillMethod(FillMethod method);
  FillOrigin fillOrigin() const { return fillOrigin_; }
  // Throws std::invalid_argument for an origin the fill method does not have.
  void SetFillOrigin(FillOrigin origin);
  bool fillClockwise() const { return fillClockwise_; }
  void SetFillClockwise(bool clockwise) { fillClockwise_ = clockwise; }

  // Off at first; see drawnRect for what it changes.
  bool preserveAspect() const { return preserveAspect_; }
  void SetPreserveAspect(bool preserve) { preserveAspect_ = preserve; }

  // The part of the element's local rectangle the sprite covers: all of it, or with preserve
  // aspect (simple and filled images) the largest rectangle of the sprite's aspect inside it,
  // placed by the pivot.
  Rect drawnRect() const;

  // How many origins the method has: 2 for Horizontal and Vertical, 4 for the radial ones.
  static int FillOriginCount(FillMethod method);

 private:
  std::shared_ptr<Sprite> sprite_;
  ImageType type_ = ImageType::Simple;
  float fillAmount_ = 1.0f;
  FillMethod fillMethod_ = FillMethod::Radial360;
  FillOrigin fillOrigin_ = 0;
  bool fillClockwise_ = true;
  bool preserveAspect_ = false;
};

}  // namespace engine
