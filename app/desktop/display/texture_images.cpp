#include "app/desktop/display/texture_images.h"

#include "engine/rendering/render_texture.h"
#include "engine/rendering/texture2d.h"
#include "engine/video/video_player.h"

namespace desktop {

void TextureImages::Refresh(const std::vector<const engine::VideoPlayer*>& players) {
  std::erase_if(targets_, [](const auto& entry) { return entry.second.texture.expired(); });
  for (const engine::VideoPlayer* player : players) {
    const auto& texture = player->targetTexture();
    if (!texture) continue;
    Target& target = TargetFor(texture);
    const VideoFrameLook look = VideoFrameLook::Of(*player, texture->width(), texture->height());
    if (target.fed && target.drawn == look) continue;
    DrawVideoFrame(look, texture->width(), texture->height(), target.pixels);
    target.drawn = look;
    target.fed = true;
    ++target.version;
  }
}

TextureImages::Target& TextureImages::TargetFor(const std::shared_ptr<engine::RenderTexture>& texture) {
  auto [it, added] = targets_.try_emplace(texture.get());
  Target& target = it->second;
  if (added || target.texture.expired()) {
    target = Target{texture, {}, {}, false, 0};
    DrawVideoFrame(VideoFrameLook{}, texture->width(), texture->height(), target.pixels);
  }
  return target;
}

TexelView TextureImages::Find(const std::shared_ptr<engine::Texture>& texture) {
  if (!texture) return {};
  if (const auto* image = dynamic_cast<const engine::Texture2D*>(texture.get())) {
    return {image->width(), image->height(), image->pixels().data(), image->version()};
  }
  if (auto target = std::dynamic_pointer_cast<engine::RenderTexture>(texture)) {
    const Target& pixels = TargetFor(target);
    return {target->width(), target->height(), pixels.pixels.data(), pixels.version};
  }
  return {};
}

}  // namespace desktop
