#pragma once

#include <cstdint>
#include <vector>

namespace engine {
class VideoPlayer;
}

namespace desktop {

// What a video player's frame shows. There is no picture to decode, so a frame shows a
// placeholder picture of the clip and its playback: black until the clip is prepared, then a
// background in the clip's own colours with a mark of the clip's own shape that moves while the
// clip plays, a progress bar along the bottom, and a play sign in the middle while it is not
// playing. The colours and the shape come from the clip's source, so two clips look apart and
// a player sees the picture change when the next one starts.
struct VideoFrameLook {
  bool prepared = false;
  bool playing = false;
  int progressPixels = 0;   // the filled part of the bar
  std::uint32_t clip = 0;   // a hash of the source's file name: the colours and the shape
  int markX = 0, markY = 0;  // the moving mark's centre, pixels from the bottom-left

  // The look of the player's current frame on a frame of that size in pixels; only `prepared`
  // and `playing` are set while the clip is not prepared.
  static VideoFrameLook Of(const engine::VideoPlayer& player, int frameWidth, int frameHeight);
  friend bool operator==(const VideoFrameLook&, const VideoFrameLook&) = default;
};

// Paints the look into `rgba` (width * height pixels, rows from the bottom up).
void DrawVideoFrame(const VideoFrameLook& look, int width, int height, std::vector<std::uint8_t>& rgba);

}  // namespace desktop
