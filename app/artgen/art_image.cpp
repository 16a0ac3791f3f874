/*
 * Paints pictures from signed distance functions: a Shape says how far a point lies from an edge,
 * a Paint says what colour it has there, and ArtImage turns the two into pixels. Fill samples the
 * shape, converts the distance to coverage and lays the paint over the stored pixel; Blend and
 * Draw end in the same compositing step. Pixels are floats with straight, not premultiplied,
 * alpha, and become bytes in Save. The shape and paint builders return closures that hold their
 * arguments by value, so they can be nested and outlive the variables they were made from.
 */
#include "app/artgen/art_image.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

#include "app/desktop/display/pixel_image.h"
#include "app/desktop/display/png_file.h"

namespace artgen {

namespace {

// A linear ramp one pixel wide, centred on the edge: a distance of -0.5 or less gives 1, 0 gives
// 0.5, 0.2 gives 0.3, and 0.5 or more gives 0.
float Coverage(float distance) { return std::clamp(0.5f - distance, 0.0f, 1.0f); }

// Source-over for straight alpha: the colours are weighted by their alpha and divided by the
// resulting alpha. An over alpha of 0.5 at coverage 0.5 gives a = 0.25, so an opaque pixel below
// keeps three quarters of its colour and stays opaque.
engine::Color Over(engine::Color under, engine::Color over, float coverage) {
  const float a = over.a * coverage;
  const float out = a + under.a * (1.0f - a);
  // Two fully transparent colours would otherwise divide by zero in mix.
  if (out <= 0) return {0, 0, 0, 0};
  const auto mix = [&](float o, float u) { return (o * a + u * under.a * (1.0f - a)) / out; };
  return {mix(over.r, under.r), mix(over.g, under.g), mix(over.b, under.b), out};
}

float SegmentDistance(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
  const glm::vec2 ab = b - a;
  // t is the nearest point's place along the segment, held to its ends. A segment of no length
  // takes t = 0, which measures to the point a instead of dividing by zero.
  const float t = glm::dot(ab, ab) > 0 ? std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f) : 0.0f;
  return glm::length(p - (a + ab * t));
}

}  // namespace

ArtImage::ArtImage(int width, int height) : width_(width), height_(height) {
  // Checked before the casts below, where a negative side would become a huge unsigned size.
  if (width <= 0 || height <= 0) {
    throw std::invalid_argument("a picture needs a positive size, not " + std::to_string(width) + "x" + std::to_string(height));
  }
  pixels_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), engine::Color{0, 0, 0, 0});
}

void ArtImage::Fill(const Shape& shape, const Paint& paint) {
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      const glm::vec2 p(x + 0.5f, y + 0.5f);
      const float coverage = Coverage(shape(p));
      // The paint is evaluated only where the shape has coverage, while the shape itself is
      // evaluated for the whole picture, however small it is.
      if (coverage > 0) pixels_[Index(x, y)] = Over(pixels_[Index(x, y)], paint(p), coverage);
    }
  }
}

void ArtImage::Fill(const Shape& shape, engine::Color color) { Fill(shape, Solid(color)); }

// The bounds test lets Stamp and Draw pass positions that hang over the border, negative ones
// included.
void ArtImage::Blend(int x, int y, engine::Color color, float coverage) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_ || coverage <= 0) return;
  pixels_[Index(x, y)] = Over(pixels_[Index(x, y)], color, std::min(coverage, 1.0f));
}

// The source pixel's own alpha does the mixing, so transparent parts of the picture leave this one
// as it was.
void ArtImage::Draw(const ArtImage& picture, glm::ivec2 at) {
  for (int y = 0; y < picture.height_; ++y) {
    for (int x = 0; x < picture.width_; ++x) Blend(at.x + x, at.y + y, picture.At(x, y), 1.0f);
  }
}

// An odd last row or column is dropped: a width of 5 gives 2, read from columns 0 to 3. A side of
// 1 stays 1.
ArtImage ArtImage::Halved() const {
  ArtImage half(std::max(1, width_ / 2), std::max(1, height_ / 2));
  for (int y = 0; y < half.height_; ++y) {
    for (int x = 0; x < half.width_; ++x) {
      glm::vec3 sum(0.0f);
      float alpha = 0;
      for (int k = 0; k < 4; ++k) {
        // The low bit of k picks the column and the high bit the row of a 2 by 2 block. The clamp
        // matters for a side of 1, where the same pixel is read twice.
        const engine::Color c = At(std::min(width_ - 1, 2 * x + (k & 1)), std::min(height_ - 1, 2 * y + (k >> 1)));
        // Weighting by alpha keeps the black stored in transparent pixels out of the colour: one
        // opaque red pixel and three empty ones give pure red at alpha 0.25, not dark red.
        sum += glm::vec3(c.r, c.g, c.b) * c.a;
        alpha += c.a;
      }
      half.pixels_[half.Index(x, y)] =
          alpha > 0 ? engine::Color{sum.r / alpha, sum.g / alpha, sum.b / alpha, alpha / 4} : engine::Color{0, 0, 0, 0};
    }
  }
  return half;
}

void ArtImage::Save(const std::filesystem::path& file) const {
  desktop::PixelImage out(width_, height_);
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      const engine::Color c = At(x, y);
      std::uint8_t* p = out.data() + (static_cast<std::size_t>(y) * width_ + x) * 4;
      p[0] = engine::Color::ChannelToByte(c.r);
      p[1] = engine::Color::ChannelToByte(c.g);
      p[2] = engine::Color::ChannelToByte(c.b);
      p[3] = engine::Color::ChannelToByte(c.a);
    }
  }
  // Picture names carry folders of their own, which may not exist yet; existing ones are no error.
  std::filesystem::create_directories(file.parent_path());
  desktop::SavePng(out, file);
}

Shape Circle(glm::vec2 centre, float radius) {
  return [=](glm::vec2 p) { return glm::length(p - centre) - radius; };
}

// Both radii must be above zero, as the offset is divided by them.
Shape Ellipse(glm::vec2 centre, glm::vec2 radii) {
  // Scaled to a unit circle and back by the smaller radius: close enough near the edge.
  return [=](glm::vec2 p) { return (glm::length((p - centre) / radii) - 1.0f) * std::min(radii.x, radii.y); };
}

Shape RoundRect(glm::vec2 min, glm::vec2 max, float corner) {
  const glm::vec2 centre = (min + max) * 0.5f, half = (max - min) * 0.5f;
  return [=](glm::vec2 p) {
    // q is measured from a box shrunk by the corner radius; subtracting the radius at the end
    // grows it back with round corners. For a 100 by 60 box with corner 10, the centre gives q =
    // (-40, -20), then -20 - 10 = -30, the distance to the nearest side. The corner should not
    // exceed half the shorter side.
    const glm::vec2 q = glm::abs(p - centre) - half + glm::vec2(corner);
    return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - corner;
  };
}

Shape Capsule(glm::vec2 a, glm::vec2 b, float radius) {
  return [=](glm::vec2 p) { return SegmentDistance(p, a, b) - radius; };
}

Shape Polygon(std::vector<glm::vec2> corners) {
  return [corners = std::move(corners)](glm::vec2 p) {
    float distance = std::numeric_limits<float>::infinity();
    bool inside = false;
    // j starts at the last corner, so the closing edge is included. With no corners the loop does
    // not run and the infinite distance paints nothing.
    for (std::size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++) {
      const glm::vec2 a = corners[i], b = corners[j];
      distance = std::min(distance, SegmentDistance(p, a, b));
      // Counts the edges crossed by a ray to the right; an odd count means inside. The one-sided
      // comparison counts a corner shared by two edges once, and also rules out level edges, so
      // the division is never by zero.
      if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
    return inside ? -distance : distance;
  };
}

Shape Ring(glm::vec2 centre, float outer, float inner) {
  return [=](glm::vec2 p) {
    const float d = glm::length(p - centre);
    // Inside means within the outer circle and beyond the inner one. With radii 254 and 224, a
    // point 240 from the centre gives max(-14, -16) = -14.
    return std::max(d - outer, inner - d);
  };
}

Shape Union(std::vector<Shape> shapes) {
  return [shapes = std::move(shapes)](glm::vec2 p) {
    // The nearest shape wins; an empty list stays at infinity and paints nothing.
    float distance = std::numeric_limits<float>::infinity();
    for (const Shape& shape : shapes) distance = std::min(distance, shape(p));
    return distance;
  };
}

Shape Subtract(Shape shape, Shape cut) {
  return [=](glm::vec2 p) { return std::max(shape(p), -cut(p)); };
}

Shape Outline(Shape shape, float width) {
  return [=](glm::vec2 p) {
    const float d = shape(p);
    // Keeps distances from -width to 0. For a width of 4, d = -2 gives -2, inside the band, and d
    // = -6 gives 2, outside it.
    return std::max(d, -d - width);
  };
}

Shape Star(glm::vec2 centre, float outer, float inner) {
  std::vector<glm::vec2> corners;
  for (int i = 0; i < 10; ++i) {
    // Ten corners 36 degrees apart, alternating outer and inner. As y grows downwards, -90 degrees
    // points up.
    const float angle = glm::radians(-90.0f + 36.0f * static_cast<float>(i));
    corners.push_back(centre + (i % 2 ? inner : outer) * glm::vec2(std::cos(angle), std::sin(angle)));
  }
  return Polygon(std::move(corners));
}

Paint Solid(engine::Color color) {
  return [=](glm::vec2) { return color; };
}

// t is not clamped here, so the gradients clamp it before calling. Alpha is mixed like the other
// channels.
engine::Color Mix(engine::Color a, engine::Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Paint Linear(glm::vec2 a, engine::Color from, glm::vec2 b, engine::Color to) {
  const glm::vec2 ab = b - a;
  // Projects the point onto the line, so colour is constant across it and holds beyond both ends.
  // From y = 6 to y = 234, a point at y = 120 gets t = 0.5. The two ends must differ, or the
  // division is by zero.
  return [=](glm::vec2 p) { return Mix(from, to, std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f)); };
}

Paint Radial(glm::vec2 centre, float radius, engine::Color inner, engine::Color outer) {
  return [=](glm::vec2 p) { return Mix(inner, outer, std::clamp(glm::length(p - centre) / radius, 0.0f, 1.0f)); };
}

engine::Color Lighter(engine::Color c, float share) { return Mix(c, {1, 1, 1, c.a}, share); }
engine::Color Darker(engine::Color c, float share) { return Mix(c, {0, 0, 0, c.a}, share); }

}  // namespace artgen
