/*
 * Keeps sprites by name in the current engine's asset store and, for a name not held there, builds
 * one from the texture of that name. Such a sprite is stored too, so later lookups return the same
 * object.
 */
#include "engine/rendering/sprite_registry.h"

#include "engine/rendering/render_asset_store.h"
#include "engine/rendering/texture_registry.h"

namespace engine {

void SpriteRegistry::Register(std::string name, std::shared_ptr<Sprite> sprite) {
  RenderAssetStore::Current().sprites.Register(std::move(name), std::move(sprite));
}

std::shared_ptr<Sprite> SpriteRegistry::RegisterPlaceholder(std::string name, glm::vec2 size, Color color) {
  auto sprite = std::make_shared<Sprite>();
  // Copied here because the name is moved away when registering below.
  sprite->name = name;
  sprite->rectSize = size;
  sprite->placeholderColor = color;
  Register(std::move(name), sprite);
  return sprite;
}

std::shared_ptr<Sprite> SpriteRegistry::Find(const std::string& name) {
  return RenderAssetStore::Current().sprites.Find(name, [](const std::string& key) -> std::shared_ptr<Sprite> {
    auto texture = TextureRegistry::Find(key);
    if (!texture) return nullptr;
    auto sprite = std::make_shared<Sprite>();
    sprite->name = key;
    // The size must be read before the texture pointer is moved into the sprite on the next line.
    sprite->rectSize = {static_cast<float>(texture->width()), static_cast<float>(texture->height())};
    sprite->texture = std::move(texture);
    return sprite;
  });
}

}  // namespace engine
