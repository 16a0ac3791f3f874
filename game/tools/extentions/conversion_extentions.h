#pragma once

#include <glm/glm.hpp>

#include "engine/ui/canvas.h"

namespace FeskTools::Extentions {

// Vector conversions between screen, canvas and world.
class ConversionExtentions {
 public:
  static constexpr const char* kUnsupportedRenderMode =
      "RenderMode should be ScreenSpaceCamera. Other render modes not supported yet!";

  // A screen point as a position on a camera canvas, relative to its centre. Other canvases
  // log an error and give (0, 0).
  static glm::vec2 ScreenToCanvasPosition(const glm::vec2& screenPosition, const engine::Canvas& canvas);
  // Turned counter-clockwise by the angle.
  static glm::vec2 Rotate(const glm::vec2& v, float degrees);
  // The cross product of refAxis with (b - refAxis).
  static glm::vec3 Right(const glm::vec3& b, const glm::vec3& refAxis);
  static glm::vec2 XZ(const glm::vec3& b) { return {b.x, b.z}; }
  static glm::vec3 X_Z(const glm::vec2& b, float yValue) { return {b.x, yValue, b.y}; }
  // Closer than the distance.
  static bool DistanceCheck(const glm::vec3& origin, const glm::vec3& pointToCheck, float distanceToCheck);
};

}  // namespace FeskTools::Extentions
