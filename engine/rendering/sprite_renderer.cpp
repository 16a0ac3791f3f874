/*
 * Works out a sprite's local box from its pixel size, pivot and flips.
 */
#include "engine/rendering/sprite_renderer.h"

namespace engine {

Bounds SpriteRenderer::localBounds() const {
  if (!sprite_ || sprite_->pixelsPerUnit <= 0) return {};
  const glm::vec2 size = sprite_->rectSize / sprite_->pixelsPerUnit;
  // A 200x100 sprite at 100 pixels per unit with pivot (0, 0) has size (2, 1) and centre (1, 0.5);
  // flipX moves that to (-1, 0.5).
  glm::vec2 center = (glm::vec2(0.5f) - sprite_->pivot) * size;
  if (flipX_) center.x = -center.x;
  if (flipY_) center.y = -center.y;
  return {glm::vec3(center, 0.0f), glm::vec3(size, 0.0f)};
}

}  // namespace engine
