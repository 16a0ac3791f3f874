#pragma once

#include <memory>

#include "engine/core/color.h"
#include "engine/rendering/renderer.h"
#include "engine/rendering/sprite.h"

namespace engine {

// Draws a sprite in the world, tinted by a colour, optionally mirrored; higher sorting orders
// are drawn over lower ones.
class SpriteRenderer : public Renderer {
 public:
  // The sprite drawn (null draws nothing), its tint, whether it is mirrored on each axis, and
  // its place among sprites: a higher order draws over a lower one.
  const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
  void SetSprite(std::shared_ptr<Sprite> sprite) { sprite_ = std::move(sprite); }
  Color color() const { return color_; }
  void SetColor(Color color) { color_ = color; }
  bool flipX() const { return flipX_; }
  void SetFlipX(bool flip) { flipX_ = flip; }
  bool flipY() const { return flipY_; }
  void SetFlipY(bool flip) { flipY_ = flip; }
  int sortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }

  // The sprite's rectangle in world units (pixels / pixelsPerUnit) around its pivot, mirrored by
  // the flips; empty without a sprite.
  Bounds localBounds() const override;

 private:
  std::shared_ptr<Sprite> sprite_;
  Color color_ = Color::White();
  bool flipX_ = false;
  bool flipY_ = false;
  int sortingOrder_ = 0;
};

}  // namespace engine
