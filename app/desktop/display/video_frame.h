#pragma once

#include <cstdint>
#include <vector>

namespace engine {
class VideoPlayer;
}

namespace desktop {

// What a video player's frame shows. There is no picture to decode, so a frame shows the
// playback itself: black until the clip is prepared, then a dark screen with a progress bar
// along the bottom, and a play sign in the middle while it is not playing.
struct VideoFrameLook {
  bool prepared = false;
  bool playing = false;
  int progressPixels = 0;  // the filled part of the bar

  static VideoFrameLook Of(const engine::VideoPlayer& player, int frameWidth);
  friend bool operator==(const VideoFrameLook&, const VideoFrameLook&) = default;
};

// Paints the look into `rgba` (width * height pixels, rows from the bottom up).
void DrawVideoFrame(const VideoFrameLook& look, int width, int height, std::vector<std::uint8_t>& rgba);

}  // namespace desktop
