/*
 * Forwards to the current engine's store, supplying the loader that turns a content file into a
 * texture when a name is not stored yet.
 */
#include "engine/rendering/texture_registry.h"

#include "engine/rendering/render_asset_store.h"
#include "engine/resources/content_files.h"

namespace engine {

void TextureRegistry::Register(std::string name, std::shared_ptr<Texture2D> texture) {
  RenderAssetStore::Current().textures.Register(std::move(name), std::move(texture));
}

std::shared_ptr<Texture2D> TextureRegistry::Find(const std::string& name) {
  return RenderAssetStore::Current().textures.Find(name, [](const std::string& key) -> std::shared_ptr<Texture2D> {
    const auto file = FindContentFile(key, {"", ".png", ".jpg", ".jpeg"});
    if (!file) return nullptr;
    auto texture = Texture2D::LoadOnUse(*file);
    // Replaces the file stem set by LoadOnUse, so ui/star is not named just star.
    texture->SetName(key);
    return texture;
  });
}

}  // namespace engine
