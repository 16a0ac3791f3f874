/*
 * Turns a player's playback state into an RGBA picture in two steps. VideoFrameLook::Of reduces
 * the player to a few comparable values, with progress already in whole pixels, and DrawVideoFrame
 * paints from those values and the size alone, so equal looks at one size give equal pictures.
 */
#include "app/desktop/display/video_frame.h"

#include <algorithm>
#include <cmath>

#include "engine/video/video_player.h"

namespace desktop {

namespace {

struct Rgb {
  std::uint8_t r, g, b;
};

constexpr Rgb kScreen{22, 22, 26};
constexpr Rgb kTrack{70, 70, 78};
constexpr Rgb kProgress{225, 60, 60};
constexpr Rgb kSign{235, 235, 235};

class Canvas {
 public:
  Canvas(int width, int height, std::vector<std::uint8_t>& rgba) : width_(width), height_(height), rgba_(rgba) {}

  // Rows counted from the bottom, as the pixels are stored.
  void Fill(int x0, int y0, int x1, int y1, Rgb color) {
    // Set does no bounds check, so the rectangle is cut to the picture here; an empty or inverted
    // one paints nothing.
    x0 = std::max(x0, 0), y0 = std::max(y0, 0);
    x1 = std::min(x1, width_), y1 = std::min(y1, height_);
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) Set(x, y, color);
    }
  }

  // A triangle pointing right, inside the square of side `size` centred on (cx, cy).
  void PlaySign(int cx, int cy, int size, Rgb color) {
    const int half = size / 2;
    for (int y = -half; y <= half; ++y) {
      // With size 40, half is 20: the middle row runs from x -16 to 16, while the top and bottom
      // rows are the single pixel at -16.
      const int reach = static_cast<int>(std::lround((half - std::abs(y)) * 1.6));
      for (int x = -half * 4 / 5; x <= -half * 4 / 5 + reach; ++x) {
        if (cx + x >= 0 && cx + x < width_ && cy + y >= 0 && cy + y < height_) Set(cx + x, cy + y, color);
      }
    }
  }

 private:
  void Set(int x, int y, Rgb color) {
    std::uint8_t* p = rgba_.data() + (static_cast<std::size_t>(y) * width_ + x) * 4;
    p[0] = color.r, p[1] = color.g, p[2] = color.b, p[3] = 255;
  }

  int width_, height_;
  std::vector<std::uint8_t>& rgba_;
};

}  // namespace

VideoFrameLook VideoFrameLook::Of(const engine::VideoPlayer& player, int frameWidth) {
  VideoFrameLook look;
  look.prepared = player.isPrepared();
  look.playing = player.isPlaying();
  if (look.prepared && player.length() > 0) {
    // Time 3 of length 12 at width 200 gives 50 pixels. A length of 0 never reaches the division.
    const double share = std::clamp(player.time() / player.length(), 0.0, 1.0);
    look.progressPixels = static_cast<int>(std::lround(share * frameWidth));
  }
  return look;
}

void DrawVideoFrame(const VideoFrameLook& look, int width, int height, std::vector<std::uint8_t>& rgba) {
  rgba.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0);
  for (std::size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
  if (!look.prepared) return;
  Canvas canvas(width, height, rgba);
  canvas.Fill(0, 0, width, height, kScreen);
  // One 24th of the height, but at least 2 rows: height 240 gives 10, height 24 gives 2.
  const int bar = std::max(2, height / 24);
  canvas.Fill(0, 0, width, bar, kTrack);
  canvas.Fill(0, 0, look.progressPixels, bar, kProgress);
  if (!look.playing) canvas.PlaySign(width / 2, height / 2, std::min(width, height) / 4, kSign);
}

}  // namespace desktop
