#pragma once

#include <glm/glm.hpp>

#include "engine/core/game_object.h"
#include "engine/screen/rect.h"
#include "engine/ui/canvas.h"
#include "game/tools/images/pixel_grid.h"

namespace FeskTools {

// Sizes, fits and bounds of objects drawn by a sprite renderer. Objects without one measure 0
// and are left as they are.
class SpriteAttributes {
 public:
  // The sprite's size in world units, times the object's world scale.
  static float GetWidthUnit(const engine::GameObject& target);
  static float GetHeightUnit(const engine::GameObject& target);
  // The same in the sprite's pixels.
  static float GetWidthPixel(const engine::GameObject& target);
  static float GetHeightPixel(const engine::GameObject& target);
  // Scales the object (x and y alike) so its sprite is `size` pixels wide or high.
  static void FitWidth(engine::GameObject& target, float size);
  static void FitHeight(engine::GameObject& target, float size);
  static void FitWidthAndHeight(engine::GameObject& target, float width, float height);
  // The sprite's world rectangle; empty without a sprite renderer.
  static engine::Rect GetBoundingBox(const engine::GameObject& target);
  // The union of the rectangles of the object and everything below it, empty ones left out.
  static engine::Rect GetBoundingBoxOf2DObject(const engine::GameObject& target);
  // The same over the canvas's UI graphics, in world units.
  static engine::Rect GetBoundingBoxOfUiCanvas(const engine::Canvas& canvas);
  // The flat index (row x width + column, rows counted from the top) of the grid pixel under a
  // position inside `spriteRect`; -1 outside it.
  static int GetPixelOnPosition(const engine::GameObject& target, const engine::Rect& spriteRect, const PixelGrid& colors2D,
                                const glm::vec2& position);
  static void SetAlpha(engine::GameObject& target, float alpha);
  static float GetAlpha(const engine::GameObject& target);
};

}  // namespace FeskTools
