#include "app/desktop/display/video_frame.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string_view>

#include "engine/video/video_player.h"

namespace desktop {

namespace {

struct Rgb {
  std::uint8_t r, g, b;
};

constexpr Rgb kTrack{70, 70, 78};
constexpr Rgb kProgress{225, 60, 60};
constexpr Rgb kSign{235, 235, 235};

// Seconds the mark takes to cross the picture and back, sideways and up and down: two periods
// that do not divide each other, so the mark wanders over the whole picture.
constexpr double kSidewaysPeriod = 4.0;
constexpr double kUpDownPeriod = 2.6;

// FNV-1a: the same clip gets the same look in every run.
std::uint32_t HashOf(std::string_view text) {
  std::uint32_t hash = 2166136261u;
  for (const char c : text) hash = (hash ^ static_cast<std::uint8_t>(c)) * 16777619u;
  return hash;
}

Rgb FromHsv(float hueDegrees, float saturation, float value) {
  const float h = std::fmod(hueDegrees, 360.0f) / 60.0f;
  const float c = value * saturation;
  const float x = c * (1 - std::abs(std::fmod(h, 2.0f) - 1));
  float r = 0, g = 0, b = 0;
  switch (static_cast<int>(h)) {
    case 0: r = c, g = x; break;
    case 1: r = x, g = c; break;
    case 2: g = c, b = x; break;
    case 3: g = x, b = c; break;
    case 4: r = x, b = c; break;
    default: r = c, b = x; break;
  }
  const float m = value - c;
  const auto byte = [m](float channel) { return static_cast<std::uint8_t>(std::lround((channel + m) * 255)); };
  return {byte(r), byte(g), byte(b)};
}

Rgb Mix(Rgb a, Rgb b, float t) {
  const auto mix = [t](std::uint8_t x, std::uint8_t y) {
    return static_cast<std::uint8_t>(std::lround(x + (y - x) * t));
  };
  return {mix(a.r, b.r), mix(a.g, b.g), mix(a.b, b.b)};
}

enum class MarkShape { Disc, Square, Diamond };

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

  // From `bottom` at the lowest row to `top` at the highest.
  void Gradient(Rgb bottom, Rgb top) {
    for (int y = 0; y < height_; ++y) {
      const Rgb row = Mix(bottom, top, height_ > 1 ? static_cast<float>(y) / static_cast<float>(height_ - 1) : 0.0f);
      Fill(0, y, width_, y + 1, row);
    }
  }

  // A shape of half-size `radius` centred on (cx, cy).
  void Mark(int cx, int cy, int radius, MarkShape shape, Rgb color) {
    for (int y = -radius; y <= radius; ++y) {
      for (int x = -radius; x <= radius; ++x) {
        const bool inside = shape == MarkShape::Square   ? true
                            : shape == MarkShape::Disc   ? x * x + y * y <= radius * radius
                                                         : std::abs(x) + std::abs(y) <= radius;
        if (inside && Contains(cx + x, cy + y)) Set(cx + x, cy + y, color);
      }
    }
  }

  // A triangle pointing right, inside the square of side `size` centred on (cx, cy).
  void PlaySign(int cx, int cy, int size, Rgb color) {
    const int half = size / 2;
    for (int y = -half; y <= half; ++y) {
      const int reach = static_cast<int>(std::lround((half - std::abs(y)) * 1.6));
      for (int x = -half * 4 / 5; x <= -half * 4 / 5 + reach; ++x) {
        if (Contains(cx + x, cy + y)) Set(cx + x, cy + y, color);
      }
    }
  }

 private:
  bool Contains(int x, int y) const { return x >= 0 && x < width_ && y >= 0 && y < height_; }
  void Set(int x, int y, Rgb color) {
    std::uint8_t* p = rgba_.data() + (static_cast<std::size_t>(y) * width_ + x) * 4;
    p[0] = color.r, p[1] = color.g, p[2] = color.b, p[3] = 255;
  }

  int width_, height_;
  std::vector<std::uint8_t>& rgba_;
};

int BarHeight(int height) { return std::max(2, height / 24); }
int MarkRadius(int width, int height) { return std::max(2, std::min(width, height) / 7); }
float HueOf(std::uint32_t clip) { return static_cast<float>(clip % 360u); }
MarkShape ShapeOf(std::uint32_t clip) { return static_cast<MarkShape>((clip / 360u) % 3u); }

}  // namespace

VideoFrameLook VideoFrameLook::Of(const engine::VideoPlayer& player, int frameWidth, int frameHeight) {
  VideoFrameLook look;
  look.prepared = player.isPrepared();
  look.playing = player.isPlaying();
  if (!look.prepared) return look;
  // The clip's file name, not its folder: the same clip looks the same wherever it is cached.
  const std::string& url = player.url();
  look.clip = HashOf(std::string_view(url).substr(url.find_last_of('/') == std::string::npos ? 0 : url.find_last_of('/') + 1));
  if (player.length() > 0) {
    const double share = std::clamp(player.time() / player.length(), 0.0, 1.0);
    look.progressPixels = static_cast<int>(std::lround(share * frameWidth));
  }
  // The mark's path over the picture above the bar, where the clip's time has taken it.
  const int radius = MarkRadius(frameWidth, frameHeight);
  const int bottom = BarHeight(frameHeight) + radius;
  const double t = player.time();
  const double sideways = 0.5 - 0.5 * std::cos(2 * std::numbers::pi * t / kSidewaysPeriod);
  const double upDown = 0.5 + 0.5 * std::sin(2 * std::numbers::pi * t / kUpDownPeriod);
  look.markX = radius + static_cast<int>(std::lround(sideways * std::max(0, frameWidth - 2 * radius)));
  look.markY = bottom + static_cast<int>(std::lround(upDown * std::max(0, frameHeight - bottom - radius)));
  return look;
}

void DrawVideoFrame(const VideoFrameLook& look, int width, int height, std::vector<std::uint8_t>& rgba) {
  rgba.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0);
  for (std::size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
  if (!look.prepared) return;
  Canvas canvas(width, height, rgba);
  const float hue = HueOf(look.clip);
  canvas.Gradient(FromHsv(hue, 0.7f, 0.22f), FromHsv(hue, 0.55f, 0.5f));
  canvas.Mark(look.markX, look.markY, MarkRadius(width, height), ShapeOf(look.clip), FromHsv(hue + 180.0f, 0.6f, 0.95f));
  const int bar = BarHeight(height);
  canvas.Fill(0, 0, width, bar, kTrack);
  canvas.Fill(0, 0, look.progressPixels, bar, kProgress);
  if (!look.playing) canvas.PlaySign(width / 2, height / 2, std::min(width, height) / 4, kSign);
}

}  // namespace desktop
