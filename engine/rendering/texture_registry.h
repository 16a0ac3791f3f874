#pragma once

#include <memory>
#include <string>

#include "engine/rendering/texture2d.h"

namespace engine {

// The running engine's textures by name. A name is a path relative to the content folder,
// with or without its image extension.
class TextureRegistry {
 public:
  // Adds or replaces a texture of the current engine.
  static void Register(std::string name, std::shared_ptr<Texture2D> texture);
  // A registered texture, else the image file <name>, <name>.png, <name>.jpg or <name>.jpeg
  // of the content folder, read once and decoded when its pixels are first used
  // (Texture2D::LoadOnUse). Null when there is none; AssetLoadError when the file cannot be
  // read or its header is not an image's.
  static std::shared_ptr<Texture2D> Find(const std::string& name);
};

}  // namespace engine
