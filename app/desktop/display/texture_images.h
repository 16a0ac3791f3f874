#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "app/desktop/display/texel_view.h"
#include "app/desktop/display/video_frame.h"

namespace engine {
class RenderTexture;
class Texture;
class VideoPlayer;
}  // namespace engine

namespace desktop {

// The pixels of the engine's textures as the display shows them. A decoded texture holds its
// own. A render texture holds none in the engine: the display draws into it what feeds it (a
// video player's frame), keeps the last frame when the feed stops, and shows it black until
// anything was drawn.
class TextureImages {
 public:
  // Draws the current frame of each video player into its target texture, where the frame
  // changed.
  void Refresh(const std::vector<const engine::VideoPlayer*>& players);
  // Empty for null or a texture type the display does not know; the view is valid until the
  // texture's pixels change or it is gone. A decoded texture drawn smaller than
  // its size (more than two texels to a pixel) gives the level of its mip chain nearest that
  // size, each level the one above halved with its texels averaged, so the picture keeps its
  // colours rather than sparkling.
  TexelView Find(const std::shared_ptr<engine::Texture>& texture, float texelsPerPixel = 1.0f);

 private:
  struct Target {
    std::weak_ptr<engine::RenderTexture> texture;
    std::vector<std::uint8_t> pixels;
    VideoFrameLook drawn;
    bool fed = false;
    std::uint64_t version = 0;  // how many times the pixels were drawn over
  };
  // The texture's pixels, made black at the first call (and when another texture took the
  // address of one that is gone).
  Target& TargetFor(const std::shared_ptr<engine::RenderTexture>& texture);
  // The levels below a decoded texture's own, made when first asked for and again when its
  // pixels change.
  struct Chain {
    std::weak_ptr<engine::Texture> texture;
    std::uint64_t version = 0;
    std::vector<std::vector<std::uint8_t>> levels;
    std::vector<glm::ivec2> sizes;
  };
  // Level 1 is half the size of `full`; a level past the 1 x 1 one gives the smallest.
  TexelView Level(const std::shared_ptr<engine::Texture>& texture, TexelView full, int level);

  std::map<const engine::RenderTexture*, Target> targets_;
  std::map<const engine::Texture*, Chain> chains_;
};

}  // namespace desktop
