#pragma once

#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/color.h"
#include "engine/rendering/texture.h"

namespace engine {

// A rectangle of a texture (in pixels) with a pivot, shown by images and sprite renderers.
// A sprite without a texture is a plain placeholder of the given size and colour.
struct Sprite {
  std::string name;
  std::shared_ptr<Texture> texture;
  glm::vec2 rectPosition{0.0f};  // pixels, from the texture's lower-left corner
  glm::vec2 rectSize{0.0f};      // pixels
  glm::vec2 pivot{0.5f};         // normalized within the rect
  float pixelsPerUnit = 100.0f;
  Color placeholderColor = Color::White();  // drawn when there is no texture

  // Width over height of the rect; 1 for a rect of no height.
  float aspect() const { return rectSize.y > 0 ? rectSize.x / rectSize.y : 1.0f; }
};

}  // namespace engine
