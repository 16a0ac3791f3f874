/*
 * Supplies texture pixels from three places: a decoded texture's own memory, a reduced copy of it,
 * or a buffer kept here for a render texture. Refresh draws video frames into those buffers, and
 * Find then returns views that point into whichever storage applies without copying. Both caches
 * are keyed by the texture's address and hold it weakly, so they never keep a texture alive and
 * must check that an entry still belongs to the texture asked for.
 */
#include "app/desktop/display/texture_images.h"

#include <algorithm>
#include <cmath>

#include "engine/rendering/render_texture.h"
#include "engine/rendering/texture2d.h"
#include "engine/video/video_player.h"

namespace desktop {

void TextureImages::Refresh(const std::vector<const engine::VideoPlayer*>& players) {
  // Dropping entries of textures that are gone frees their pixels; this happens only here, so it
  // relies on Refresh being called regularly.
  std::erase_if(targets_, [](const auto& entry) { return entry.second.texture.expired(); });
  std::erase_if(chains_, [](const auto& entry) { return entry.second.texture.expired(); });
  for (const engine::VideoPlayer* player : players) {
    const auto& texture = player->targetTexture();
    if (!texture) continue;
    Target& target = TargetFor(texture);
    const VideoFrameLook look = VideoFrameLook::Of(*player, texture->width(), texture->height());
    // `fed` forces the first frame to be drawn even if its look equals the default one that a new
    // target holds.
    if (target.fed && target.drawn == look) continue;
    DrawVideoFrame(look, texture->width(), texture->height(), target.pixels);
    target.drawn = look;
    target.fed = true;
    // Tells holders of an earlier view that the pixels have changed.
    ++target.version;
  }
}

TextureImages::Target& TextureImages::TargetFor(const std::shared_ptr<engine::RenderTexture>& texture) {
  auto [it, added] = targets_.try_emplace(texture.get());
  Target& target = it->second;
  // An expired entry under this address belonged to another texture, so its pixels and state are
  // replaced rather than reused.
  if (added || target.texture.expired()) {
    target = Target{texture, {}, {}, false, 0};
    DrawVideoFrame(VideoFrameLook{}, texture->width(), texture->height(), target.pixels);
  }
  return target;
}

TexelView TextureImages::Find(const std::shared_ptr<engine::Texture>& texture, float texelsPerPixel) {
  if (!texture) return {};
  if (const auto* image = dynamic_cast<const engine::Texture2D*>(texture.get())) {
    const TexelView full{image->width(), image->height(), image->pixels().data(), image->version()};
    // Rounds down to the larger level: 3 texels per pixel gives level 1, 4 gives level 2, and
    // exactly 2 still uses the full image.
    const int level = texelsPerPixel > 2.0f ? static_cast<int>(std::floor(std::log2(texelsPerPixel))) : 0;
    return level > 0 ? Level(texture, full, level) : full;
  }
  if (auto target = std::dynamic_pointer_cast<engine::RenderTexture>(texture)) {
    const Target& pixels = TargetFor(target);
    return {target->width(), target->height(), pixels.pixels.data(), pixels.version};
  }
  return {};
}

TexelView TextureImages::Level(const std::shared_ptr<engine::Texture>& texture, TexelView full, int level) {
  Chain& chain = chains_[texture.get()];
  // A reused address or a new version makes the whole chain stale, since each level is computed
  // from the one above.
  if (chain.texture.expired() || chain.texture.lock() != texture || chain.version != full.version) {
    chain = Chain{texture, full.version, {}, {}};
  }
  // Only levels not yet made are added, so a later request for a smaller one continues from the
  // last.
  while (static_cast<int>(chain.levels.size()) < level) {
    const bool first = chain.levels.empty();
    const glm::ivec2 size = first ? glm::ivec2(full.width, full.height) : chain.sizes.back();
    if (size.x <= 1 && size.y <= 1) break;
    const std::uint8_t* above = first ? full.rgba : chain.levels.back().data();
    // Sides halve rounding down but never below 1, so 5 x 1 becomes 2 x 1.
    const glm::ivec2 half = glm::max(size / 2, glm::ivec2(1));
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(half.x) * half.y * 4);
    for (int y = 0; y < half.y; ++y) {
      for (int x = 0; x < half.x; ++x) {
        // The colour is averaged by opacity, so a see-through texel lends its colour nothing.
        float rgb[3] = {0, 0, 0}, alpha = 0;
        for (int k = 0; k < 4; ++k) {
          // k walks the 2 x 2 block, its low bit choosing the column and its high bit the row. The
          // clamp reads the same row or column twice when that side is already 1.
          const int sx = std::min(size.x - 1, 2 * x + (k & 1)), sy = std::min(size.y - 1, 2 * y + (k >> 1));
          const std::uint8_t* p = above + (static_cast<std::size_t>(sy) * size.x + sx) * 4;
          for (int c = 0; c < 3; ++c) rgb[c] += p[c] * static_cast<float>(p[3]);
          alpha += p[3];
        }
        std::uint8_t* out = pixels.data() + (static_cast<std::size_t>(y) * half.x + x) * 4;
        // One opaque red texel among three transparent ones stays full red (255 * 255 / 255),
        // while its alpha becomes 255 / 4, rounded to 64.
        for (int c = 0; c < 3; ++c) out[c] = alpha > 0 ? static_cast<std::uint8_t>(std::lround(rgb[c] / alpha)) : 0;
        out[3] = static_cast<std::uint8_t>(std::lround(alpha / 4));
      }
    }
    // If the outer vector grows, the inner buffers are moved, not copied, so views of earlier
    // levels stay valid.
    chain.levels.push_back(std::move(pixels));
    chain.sizes.push_back(half);
  }
  // Happens when the full image is already 1 x 1.
  if (chain.levels.empty()) return full;
  // Levels count from 1 but are stored from 0: with 4 levels made, level 2 reads index 1 and level
  // 9 reads index 3, the smallest.
  const std::size_t index = std::min(static_cast<std::size_t>(level), chain.levels.size()) - 1;
  return {chain.sizes[index].x, chain.sizes[index].y, chain.levels[index].data(), full.version};
}

}  // namespace desktop
