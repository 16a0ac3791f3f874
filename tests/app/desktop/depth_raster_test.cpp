#include <array>
#include <cmath>
#include <random>

#include <gtest/gtest.h>

#include "app/desktop/display/depth_raster.h"

namespace {

// Where a pixel centre lies from the line P -> Q, in pixels: positive on its left.
double SideOf(glm::dvec2 p, glm::dvec2 q, glm::dvec2 x) {
  const glm::dvec2 d = q - p;
  return (d.x * (x.y - p.y) - d.y * (x.x - p.x)) / std::hypot(d.x, d.y);
}

TEST(DepthRasterTest, TwoTrianglesSharingAnEdgeCoverEachPixelOfTheirQuadOnceWhereverItLies) {
  constexpr int kWidth = 64, kHeight = 48;
  desktop::DepthRaster raster;
  raster.Resize(kWidth, kHeight);
  desktop::RasterPaint paint;
  paint.color = engine::Color::White().WithAlpha(0.5f);
  paint.writeDepth = false;
  std::mt19937 random(5);
  std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
  // Small quads, quads the size of the screen and quads reaching far into the guard band.
  for (const float reach : {3.0f, 40.0f, 3000.0f}) {
    for (int round = 0; round < 60; ++round) {
      SCOPED_TRACE(testing::Message() << "reach " << reach << ", quad " << round);
      const glm::vec2 center(32 + 20 * unit(random), 24 + 16 * unit(random));
      const glm::vec2 u(reach * unit(random), reach * unit(random)), v(reach * unit(random), reach * unit(random));
      const std::array<glm::vec2, 4> quad{center + u, center + v, center - u, center - v};
      const auto corner = [&](int i) { return desktop::RasterVertex{quad[i], 0.0f}; };
      raster.Clear(engine::Color::Black());
      raster.FillTriangle(corner(0), corner(1), corner(2), paint);
      raster.FillTriangle(corner(0), corner(2), corner(3), paint);

      const double turn = SideOf(quad[0], quad[1], quad[2]) > 0 ? 1.0 : -1.0;
      int wrong = 0;
      for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
          const glm::dvec2 centre(x + 0.5, y + 0.5);
          double nearest = 1e9;
          for (int i = 0; i < 4; ++i) nearest = std::min(nearest, turn * SideOf(quad[i], quad[(i + 1) % 4], centre));
          // 128 is one half-covering, 191 two; what lies on the quad's own edges may go either way.
          const std::uint32_t green = (raster.colors()[static_cast<std::size_t>(y) * kWidth + x] >> 8) & 0xFF;
          if (nearest > 0.01) wrong += green == 128 ? 0 : 1;
          if (nearest < -0.01) wrong += green == 0 ? 0 : 1;
        }
      }
      EXPECT_EQ(wrong, 0);
    }
  }
}

}  // namespace
