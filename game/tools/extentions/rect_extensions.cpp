/*
 * Draws x and y independently from the rectangle's own bounds, so the point falls uniformly over
 * its area.
 */
#include "game/tools/extentions/rect_extensions.h"

#include "engine/core/random.h"

namespace FeskTools::Extentions {

glm::vec2 RectExtensions::GetRandomPointInRect(const engine::Rect& rect) {
  const float x = engine::Random::Range(rect.xMin(), rect.xMax());
  const float y = engine::Random::Range(rect.yMin(), rect.yMax());
  return {x, y};
}

}  // namespace FeskTools::Extentions
