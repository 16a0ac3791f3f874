#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/rendering/material.h"
#include "engine/rendering/sprite.h"
#include "engine/rendering/texture2d.h"

namespace engine {

// Assets by name, each loaded once: registered ones, and the rest as the loader finds them.
template <class T>
class NamedAssets {
 public:
  // Adds or replaces the asset of a name.
  void Register(std::string name, std::shared_ptr<T> asset) { assets_[std::move(name)] = std::move(asset); }

  // A failed or empty load is not remembered, so a later call tries again.
  std::shared_ptr<T> Find(const std::string& name, const std::function<std::shared_ptr<T>(const std::string&)>& load) {
    if (const auto it = assets_.find(name); it != assets_.end()) return it->second;
    auto loaded = load(name);
    if (loaded) assets_.emplace(name, loaded);
    return loaded;
  }

 private:
  std::map<std::string, std::shared_ptr<T>> assets_;
};

// The running engine's textures, sprites and materials by name (behind the registries).
struct RenderAssetStore : EngineSystem {
  NamedAssets<Texture2D> textures;
  NamedAssets<Sprite> sprites;
  NamedAssets<Material> materials;

  // The current engine's store, made at the first call; throws std::logic_error when no engine
  // runs.
  static RenderAssetStore& Current() { return Engine::Current().GetSystem<RenderAssetStore>(); }
};

}  // namespace engine
