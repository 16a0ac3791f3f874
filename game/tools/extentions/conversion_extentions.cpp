/*
 * Provides stateless vector helpers: screen points to canvas positions, rotation in the plane, a
 * cross product and a distance test.
 */
#include "game/tools/extentions/conversion_extentions.h"

#include <cmath>

#include "engine/core/debug.h"
#include "engine/screen/screen.h"
#include "engine/ui/rect_transform.h"

namespace FeskTools::Extentions {

glm::vec2 ConversionExtentions::ScreenToCanvasPosition(const glm::vec2& screenPosition, const engine::Canvas& canvas) {
  if (canvas.renderMode() != engine::CanvasRenderMode::ScreenSpaceCamera) {
    engine::Debug::LogError(kUnsupportedRenderMode);
    return {0.0f, 0.0f};
  }
  const glm::vec2 size = canvas.rectTransform()->rect().size();
  const auto width = static_cast<float>(engine::Screen::width());
  const auto height = static_cast<float>(engine::Screen::height());
  // Dividing by the screen size gives a fraction from 0 to 1, and subtracting 0.5 moves the origin
  // to the centre. At x = 750 on a screen 1000 wide, a canvas 500 wide gives (0.75 - 0.5) * 500 =
  // 125.
  return {(screenPosition.x / width - 0.5f) * size.x, (screenPosition.y / height - 0.5f) * size.y};
}

glm::vec2 ConversionExtentions::Rotate(const glm::vec2& v, float degrees) {
  const float radians = glm::radians(degrees);
  const float s = std::sin(radians);
  const float c = std::cos(radians);
  // Turning (1, 0) by 90 degrees gives about (0, 1).
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// The result is perpendicular to both vectors and not normalised; it is zero when b is parallel to
// refAxis.
glm::vec3 ConversionExtentions::Right(const glm::vec3& b, const glm::vec3& refAxis) { return glm::cross(refAxis, b - refAxis); }

bool ConversionExtentions::DistanceCheck(const glm::vec3& origin, const glm::vec3& pointToCheck, float distanceToCheck) {
  const glm::vec3 d = pointToCheck - origin;
  // Comparing squares saves the square root; a point exactly at the distance does not count as
  // closer.
  return glm::dot(d, d) < distanceToCheck * distanceToCheck;
}

}  // namespace FeskTools::Extentions
