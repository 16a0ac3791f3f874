#include "app/desktop/display/depth_raster.h"

#include <algorithm>
#include <cmath>

namespace desktop {

namespace {

std::uint32_t Pack(glm::vec4 c) {
  // Clamping first keeps a channel from spilling into its neighbour's bits; adding 0.5 rounds to
  // nearest, so 0.5 becomes 128.
  const auto channel = [](float v) { return static_cast<std::uint32_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
  return channel(c.a) << 24 | channel(c.r) << 16 | channel(c.g) << 8 | channel(c.b);
}

glm::vec4 Unpack(std::uint32_t p) {
  return glm::vec4((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF, p >> 24) / 255.0f;
}

// The texel under a texture coordinate (nearest), its four bytes.
const std::uint8_t* Texel(const TexelView& texture, glm::vec2 uv, bool repeat) {
  if (repeat) {
    uv -= glm::floor(uv);
  } else {
    uv = glm::clamp(uv, 0.0f, 1.0f);
  }
  const int x = std::clamp(static_cast<int>(uv.x * texture.width), 0, texture.width - 1);
  const int y = std::clamp(static_cast<int>(uv.y * texture.height), 0, texture.height - 1);
  return texture.rgba + (static_cast<std::size_t>(y) * texture.width + x) * 4;
}

// The signed doubled area of (p0, p1, p): positive on one side of the edge p0 -> p1.
struct Edge {
  float a, b, c;  // a * x + b * y + c
  bool ownsTies;  // of two triangles sharing the edge, exactly one draws the pixels on it

  // Swapping the end points negates a, b and c, so of the two directions of a shared edge just one
  // owns its ties. From (0, 0) to (0, 10), a is -10 and the edge does not own them; the other way
  // a is 10 and it does.
  Edge(glm::vec2 p0, glm::vec2 p1)
      : a(p0.y - p1.y), b(p1.x - p0.x), c(p0.x * p1.y - p0.y * p1.x), ownsTies(a > 0 || (a == 0 && b > 0)) {}
  float At(float x, float y) const { return a * x + b * y + c; }
  bool Inside(float value) const { return value > 0 || (value == 0 && ownsTies); }
};

// How far (in pixels) where an edge meets a row may be off in float arithmetic, with room to
// spare even for pixels far out in the guard band.
constexpr float kCrossSlack = 1.0f / 16.0f;

// One colour over pixels first..last of a row where the depth plane is nearer than what is
// there. Without branches (a mask picks each word), so the compiler fills several pixels a step.
template <bool kWriteDepth>
void SolidSpan(std::uint32_t* __restrict colors, float* __restrict depths, int first, int last, float depthAtRow, float depthPerPixel,
               float originX, std::uint32_t color) {
  for (int x = first; x <= last; ++x) {
    const float depth = depthAtRow + depthPerPixel * (static_cast<float>(x) + 0.5f - originX);
    const float there = depths[x];
    const bool nearer = !(depth > 1.0f) & !(depth >= there);
    const std::uint32_t mask = 0u - static_cast<std::uint32_t>(nearer);
    colors[x] = (color & mask) | (colors[x] & ~mask);
    if constexpr (kWriteDepth) depths[x] = nearer ? depth : there;
  }
}

}  // namespace

// An unchanged size returns early and keeps pixels, depths and viewport. A new size empties the
// image and resets the viewport to all of it, so a viewport must be set after resizing.
void DepthRaster::Resize(int width, int height) {
  if (width == width_ && height == height_) return;
  width_ = std::max(width, 0);
  height_ = std::max(height, 0);
  const std::size_t count = static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_);
  colors_.assign(count, 0);
  depth_.assign(count, kEmptyDepth);
  SetViewport(0, 0, width_, height_);
}

// The far ends are exclusive and never lie before the near ones, so a rectangle outside the image
// becomes empty. With x = -10 and width 50 in a wide enough image, columns 0 to 39 remain.
void DepthRaster::SetViewport(int x, int y, int width, int height) {
  clipX0_ = std::clamp(x, 0, width_);
  clipY0_ = std::clamp(y, 0, height_);
  clipX1_ = std::clamp(x + width, clipX0_, width_);
  clipY1_ = std::clamp(y + height, clipY0_, height_);
}

// Ignores the viewport and the background's own alpha: the whole image becomes opaque.
void DepthRaster::Clear(engine::Color background) {
  std::fill(colors_.begin(), colors_.end(), Pack(glm::vec4(background.r, background.g, background.b, 1.0f)));
  std::fill(depth_.begin(), depth_.end(), kEmptyDepth);
}

// Does no depth or bounds test; the callers must have passed both for this index.
void DepthRaster::Plot(std::size_t index, float depth, glm::vec4 rgba, bool writeDepth) {
  // An alpha this small would round to 0 of 255.
  if (rgba.a <= 0.5f / 255.0f) return;
  if (rgba.a >= 1.0f) {
    colors_[index] = Pack(rgba);
  } else {
    const glm::vec4 under = Unpack(colors_[index]);
    const glm::vec3 rgb = glm::vec3(rgba) * rgba.a + glm::vec3(under) * (1.0f - rgba.a);
    // Coverage adds up over what is there: alpha 0.25 over an opaque pixel gives 0.25 + 1 * 0.75 =
    // 1, so an opaque background stays opaque.
    colors_[index] = Pack(glm::vec4(rgb, rgba.a + under.a * (1.0f - rgba.a)));
  }
  // Texels under half alpha leave the depth alone, so the see-through parts of a texture do not
  // hide surfaces drawn behind them later.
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
  // Most of the world is plain opaque faces: one colour word for the whole triangle.
  const bool solid = !textured && tint.a >= 1.0f;
  const std::uint32_t solidColor = Pack(tint);
  const bool opaqueTint = tint.a >= 1.0f;
  // The tint's channels as 0 to 256, so a texel byte times one, shifted by 8, is their product.
  const std::uint32_t tintBytes[3] = {static_cast<std::uint32_t>(std::clamp(tint.r, 0.0f, 1.0f) * 256.0f + 0.5f),
                                      static_cast<std::uint32_t>(std::clamp(tint.g, 0.0f, 1.0f) * 256.0f + 0.5f),
                                      static_cast<std::uint32_t>(std::clamp(tint.b, 0.0f, 1.0f) * 256.0f + 0.5f)};
  const float invWPerPixel = (edges[0].a * v[0]->invW + edges[1].a * v[1]->invW + edges[2].a * v[2]->invW) * inverseArea;
  const glm::vec2 uvOverWPerPixel =
      (edges[0].a * v[0]->uvOverW + edges[1].a * v[1]->uvOverW + edges[2].a * v[2]->uvOverW) * inverseArea;

  // Depth is a plane over the screen, taken from the first corner: measured from a point of the
  // triangle, a thin one's steep slope does not turn its rounding into depth errors (which would
  // let a surface just behind it show through).
  const glm::vec2 origin = v[0]->position;
  const glm::vec2 e1 = v[1]->position - origin, e2 = v[2]->position - origin;
  const float d1 = v[1]->depth - v[0]->depth, d2 = v[2]->depth - v[0]->depth;
  const float determinant = e1.x * e2.y - e2.x * e1.y;
  const float depthPerPixel = (d1 * e2.y - d2 * e1.y) / determinant;
  const float depthPerRow = (d2 * e1.x - d1 * e2.x) / determinant;

  // Edges whose value grows along a row bound its pixels on the left, those whose value
  // shrinks on the right; a level edge takes or leaves whole rows.
  int leftEdges[3], rightEdges[3], levelEdges[3];
  int lefts = 0, rights = 0, levels = 0;
  float toCross[3];  // times an edge's value at x = 0, where it meets the row
  for (int i = 0; i < 3; ++i) {
    const float a = edges[i].a;
    if (a > 0) leftEdges[lefts++] = i;
    if (a < 0) rightEdges[rights++] = i;
    if (a == 0) levelEdges[levels++] = i;
    toCross[i] = a != 0 ? -1.0f / a : 0.0f;
  }

  for (int y = y0; y <= y1; ++y) {
    const float py = static_cast<float>(y) + 0.5f;
    // Edge values are computed afresh for every pixel tested, so two triangles sharing an edge
    // agree on which of them has each pixel.
    float rows[3];
    for (int i = 0; i < 3; ++i) rows[i] = edges[i].b * py + edges[i].c;
    bool empty = false;
    for (int k = 0; k < levels; ++k) empty = empty || !edges[levelEdges[k]].Inside(rows[levelEdges[k]]);
    if (empty) continue;
    // Where each edge meets the row, as a pixel index (the pixel's centre is at x + 0.5): the
    // first pixel right of a left edge and the last left of a right one, unless the place is
    // within kCrossSlack of a pixel's centre, where the exact tests below decide.
    float from = static_cast<float>(x0), to = static_cast<float>(x1);
    for (int k = 0; k < lefts; ++k) {
      from = std::max(from, rows[leftEdges[k]] * toCross[leftEdges[k]] + (0.5f - kCrossSlack));
    }
    for (int k = 0; k < rights; ++k) to = std::min(to, rows[rightEdges[k]] * toCross[rightEdges[k]] + (kCrossSlack - 0.5f));
    if (!(from < static_cast<float>(x1 + 1) && to >= 0.0f)) continue;
    const auto insideOf = [&](const int* which, int count, int x) {
      const float px = static_cast<float>(x) + 0.5f;
      for (int k = 0; k < count; ++k) {
        const Edge& edge = edges[which[k]];
        if (!edge.Inside(edge.a * px + rows[which[k]])) return false;
      }
      return true;
    };
    // Edge values only grow or only shrink along a row, so the pixels inside are one run.
    int first = static_cast<int>(from), last = static_cast<int>(to);
    while (first <= last && !insideOf(leftEdges, lefts, first)) ++first;
    while (last >= first && !insideOf(rightEdges, rights, last)) --last;
    if (first > last) continue;

    float* depthRow = depth_.data() + static_cast<std::size_t>(y) * width_;
    std::uint32_t* colorRow = colors_.data() + static_cast<std::size_t>(y) * width_;
    const float depthAtRow = v[0]->depth + depthPerRow * (py - origin.y);
    if (solid) {
      if (paint.writeDepth) {
        SolidSpan<true>(colorRow, depthRow, first, last, depthAtRow, depthPerPixel, origin.x, solidColor);
      } else {
        SolidSpan<false>(colorRow, depthRow, first, last, depthAtRow, depthPerPixel, origin.x, solidColor);
      }
      continue;
    }
    if (!textured) {
      for (int x = first; x <= last; ++x) {
        const float depth = depthAtRow + depthPerPixel * (static_cast<float>(x) + 0.5f - origin.x);
        if (depth > 1.0f || depth >= depthRow[x]) continue;
        Plot(static_cast<std::size_t>(y) * width_ + x, depth, tint, paint.writeDepth);
      }
      continue;
    }
    // 1/w and uv/w are planes over the screen too: taken at the row's first pixel and stepped.
    const float px0 = static_cast<float>(first) + 0.5f;
    const float w0 = (edges[0].a * px0 + rows[0]) * inverseArea, w1 = (edges[1].a * px0 + rows[1]) * inverseArea;
    const float w2 = 1.0f - w0 - w1;
    float invW = w0 * v[0]->invW + w1 * v[1]->invW + w2 * v[2]->invW;
    glm::vec2 uvOverW = w0 * v[0]->uvOverW + w1 * v[1]->uvOverW + w2 * v[2]->uvOverW;
    for (int x = first; x <= last; ++x, invW += invWPerPixel, uvOverW += uvOverWPerPixel) {
      const float depth = depthAtRow + depthPerPixel * (static_cast<float>(x) + 0.5f - origin.x);
      if (depth > 1.0f || depth >= depthRow[x]) continue;
      const std::uint8_t* texel = Texel(paint.texture, uvOverW / invW, paint.repeat);
      const std::size_t index = static_cast<std::size_t>(y) * width_ + x;
      // Most texels of most surfaces are opaque: their colour is packed without floats.
      if (opaqueTint && texel[3] == 255) {
        colorRow[x] = 0xFF000000u | (texel[0] * tintBytes[0] >> 8) << 16 | (texel[1] * tintBytes[1] >> 8) << 8 |
                      (texel[2] * tintBytes[2] >> 8);
        if (paint.writeDepth) depthRow[x] = depth;
        continue;
      }
      Plot(index, depth, tint * glm::vec4(texel[0], texel[1], texel[2], texel[3]) / 255.0f, paint.writeDepth);
    }
  }
}

void DepthRaster::FillDisc(glm::vec2 center, float radius, float depth, engine::Color color) {
  // The negated test also turns away a NaN radius.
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
      // As no depth is written, overlapping discs do not hide one another and blend in the order
      // they are drawn.
      Plot(index, depth, color.ToVec4(), false);
    }
  }
}

bool DepthRaster::CopyNearerThan(float depth, std::vector<std::uint32_t>& out) const {
  out.resize(colors_.size());
  bool any = false;
  for (std::size_t i = 0; i < colors_.size(); ++i) {
    // Untouched pixels hold kEmptyDepth, which is 2, so for any plane up to the far one the
    // background is left out and becomes a transparent 0.
    const bool nearer = depth_[i] < depth;
    out[i] = nearer ? colors_[i] : 0;
    any = any || nearer;
  }
  return any;
}

}  // namespace desktop
