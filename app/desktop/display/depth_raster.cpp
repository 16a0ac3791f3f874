#include "app/desktop/display/depth_raster.h"

#include <algorithm>
#include <cmath>

namespace desktop {

namespace {

std::uint32_t Pack(glm::vec4 c) {
  const auto channel = [](float v) { return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  return channel(c.a) << 24 | channel(c.r) << 16 | channel(c.g) << 8 | channel(c.b);
}

glm::vec4 Unpack(std::uint32_t p) {
  return glm::vec4((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF, p >> 24) / 255.0f;
}

glm::vec4 Sample(const TexelView& texture, glm::vec2 uv, bool repeat) {
  if (repeat) {
    uv -= glm::floor(uv);
  } else {
    uv = glm::clamp(uv, 0.0f, 1.0f);
  }
  const int x = std::min(static_cast<int>(uv.x * texture.width), texture.width - 1);
  const int y = std::min(static_cast<int>(uv.y * texture.height), texture.height - 1);
  const std::uint8_t* p = texture.rgba + (static_cast<std::size_t>(y) * texture.width + x) * 4;
  return glm::vec4(p[0], p[1], p[2], p[3]) / 255.0f;
}

// The signed doubled area of (p0, p1, p): positive on one side of the edge p0 -> p1.
struct Edge {
  float a, b, c;  // a * x + b * y + c
  bool ownsTies;  // of two triangles sharing the edge, exactly one draws the pixels on it

  Edge(glm::vec2 p0, glm::vec2 p1)
      : a(p0.y - p1.y), b(p1.x - p0.x), c(p0.x * p1.y - p0.y * p1.x), ownsTies(a > 0 || (a == 0 && b > 0)) {}
  float At(float x, float y) const { return a * x + b * y + c; }
  bool Inside(float value) const { return value > 0 || (value == 0 && ownsTies); }
};

}  // namespace

void DepthRaster::Resize(int width, int height) {
  if (width == width_ && height == height_) return;
  width_ = std::max(width, 0);
  height_ = std::max(height, 0);
  const std::size_t count = static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_);
  colors_.assign(count, 0);
  depth_.assign(count, kEmptyDepth);
  SetViewport(0, 0, width_, height_);
}

void DepthRaster::SetViewport(int x, int y, int width, int height) {
  clipX0_ = std::clamp(x, 0, width_);
  clipY0_ = std::clamp(y, 0, height_);
  clipX1_ = std::clamp(x + width, clipX0_, width_);
  clipY1_ = std::clamp(y + height, clipY0_, height_);
}

void DepthRaster::Clear(engine::Color background) {
  std::fill(colors_.begin(), colors_.end(), Pack(glm::vec4(background.r, background.g, background.b, 1.0f)));
  std::fill(depth_.begin(), depth_.end(), kEmptyDepth);
}

void DepthRaster::Plot(std::size_t index, float depth, glm::vec4 rgba, bool writeDepth) {
  if (rgba.a <= 0.5f / 255.0f) return;
  if (rgba.a >= 1.0f) {
    colors_[index] = Pack(rgba);
  } else {
    const glm::vec4 under = Unpack(colors_[index]);
    const glm::vec3 rgb = glm::vec3(rgba) * rgba.a + glm::vec3(under) * (1.0f - rgba.a);
    colors_[index] = Pack(glm::vec4(rgb, rgba.a + under.a * (1.0f - rgba.a)));
  }
  if (writeDepth && rgba.a >= 0.5f) depth_[index] = depth;
}

void DepthRaster::FillTriangle(const RasterVertex& a, const RasterVertex& b, const RasterVertex& c,
                               const RasterPaint& paint) {
  const RasterVertex* v[3] = {&a, &b, &c};
  float area = Edge(a.position, b.position).At(c.position.x, c.position.y);
  if (!(std::abs(area) > 1e-6f)) return;
  if (area < 0) {
    std::swap(v[1], v[2]);
    area = -area;
  }
  const glm::vec2 lo = glm::min(glm::min(a.position, b.position), c.position);
  const glm::vec2 hi = glm::max(glm::max(a.position, b.position), c.position);
  const int x0 = std::max(clipX0_, static_cast<int>(std::floor(lo.x)));
  const int x1 = std::min(clipX1_ - 1, static_cast<int>(std::ceil(hi.x)));
  const int y0 = std::max(clipY0_, static_cast<int>(std::floor(lo.y)));
  const int y1 = std::min(clipY1_ - 1, static_cast<int>(std::ceil(hi.y)));
  if (x0 > x1 || y0 > y1) return;

  // Edge i is opposite corner i, so its value over the area is that corner's weight.
  const Edge edges[3] = {Edge(v[1]->position, v[2]->position), Edge(v[2]->position, v[0]->position),
                         Edge(v[0]->position, v[1]->position)};
  const float inverseArea = 1.0f / area;
  const glm::vec4 tint = paint.color.ToVec4();
  const bool textured = static_cast<bool>(paint.texture);

  for (int y = y0; y <= y1; ++y) {
    const float py = static_cast<float>(y) + 0.5f;
    const float px0 = static_cast<float>(x0) + 0.5f;
    float e[3] = {edges[0].At(px0, py), edges[1].At(px0, py), edges[2].At(px0, py)};
    for (int x = x0; x <= x1; ++x, e[0] += edges[0].a, e[1] += edges[1].a, e[2] += edges[2].a) {
      if (!edges[0].Inside(e[0]) || !edges[1].Inside(e[1]) || !edges[2].Inside(e[2])) continue;
      const float w0 = e[0] * inverseArea, w1 = e[1] * inverseArea, w2 = e[2] * inverseArea;
      const float depth = w0 * v[0]->depth + w1 * v[1]->depth + w2 * v[2]->depth;
      const std::size_t index = static_cast<std::size_t>(y) * width_ + x;
      if (depth > 1.0f || depth >= depth_[index]) continue;
      glm::vec4 rgba = tint;
      if (textured) {
        const float invW = w0 * v[0]->invW + w1 * v[1]->invW + w2 * v[2]->invW;
        const glm::vec2 uv = (w0 * v[0]->uvOverW + w1 * v[1]->uvOverW + w2 * v[2]->uvOverW) / invW;
        rgba *= Sample(paint.texture, uv, paint.repeat);
      }
      Plot(index, depth, rgba, paint.writeDepth);
    }
  }
}

void DepthRaster::FillDisc(glm::vec2 center, float radius, float depth, engine::Color color) {
  if (!(radius > 0) || depth > 1.0f) return;
  const int x0 = std::max(clipX0_, static_cast<int>(std::floor(center.x - radius)));
  const int x1 = std::min(clipX1_ - 1, static_cast<int>(std::ceil(center.x + radius)));
  const int y0 = std::max(clipY0_, static_cast<int>(std::floor(center.y - radius)));
  const int y1 = std::min(clipY1_ - 1, static_cast<int>(std::ceil(center.y + radius)));
  const float r2 = radius * radius;
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) {
      const glm::vec2 d = glm::vec2(x + 0.5f, y + 0.5f) - center;
      const std::size_t index = static_cast<std::size_t>(y) * width_ + x;
      if (glm::dot(d, d) > r2 || depth >= depth_[index]) continue;
      Plot(index, depth, color.ToVec4(), false);
    }
  }
}

bool DepthRaster::CopyNearerThan(float depth, std::vector<std::uint32_t>& out) const {
  out.resize(colors_.size());
  bool any = false;
  for (std::size_t i = 0; i < colors_.size(); ++i) {
    const bool nearer = depth_[i] < depth;
    out[i] = nearer ? colors_[i] : 0;
    any = any || nearer;
  }
  return any;
}

}  // namespace desktop
