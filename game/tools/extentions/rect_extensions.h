#pragma once

#include <glm/glm.hpp>

#include "engine/screen/rect.h"

namespace FeskTools::Extentions {

class RectExtensions {
 public:
  // A uniform x in [xMin, xMax] and y in [yMin, yMax].
  static glm::vec2 GetRandomPointInRect(const engine::Rect& rect);
};

}  // namespace FeskTools::Extentions
