#pragma once

#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/color.h"
#include "engine/rendering/sprite.h"

namespace engine {

// The running engine's sprites by name, so data and templates can refer to them.
class SpriteRegistry {
 public:
  // Adds or replaces a sprite of the current engine.
  static void Register(std::string name, std::shared_ptr<Sprite> sprite);
  // A sprite with no image: a plain rectangle of `size` pixels in `color`.
  static std::shared_ptr<Sprite> RegisterPlaceholder(std::string name, glm::vec2 size, Color color);
  // A registered sprite, else one showing the whole image of the same name (as the texture
  // registry finds it), made once. Null when there is neither; AssetLoadError when the image
  // cannot be decoded.
  static std::shared_ptr<Sprite> Find(const std::string& name);
};

}  // namespace engine
