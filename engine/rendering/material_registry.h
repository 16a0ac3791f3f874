#pragma once

#include <memory>
#include <string>

#include "engine/rendering/material.h"

namespace engine {

// The running engine's shared materials by name. A material file is JSON in the content folder:
//   {"color": [r, g, b, a], "mainTexture": "Textures/Wood", "mainTextureOffset": [x, y],
//    "mainTextureScale": [x, y], "floats": {"name": 0.5}, "colors": {"name": [r, g, b]},
//    "textures": {"name": "Textures/Grain"}}
// where every member may be left out and textures are named as the texture registry finds them.
class MaterialRegistry {
 public:
  // Adds or replaces a material of the current engine, as the other registries do; every call
  // throws std::logic_error when no engine runs.
  static void Register(std::string name, std::shared_ptr<Material> material);
  // A registered material, else the file <name> or <name>.json, read once. Null when there is
  // none; a DataError naming the file and field when the file is malformed.
  static std::shared_ptr<Material> Find(const std::string& name);
};

}  // namespace engine
