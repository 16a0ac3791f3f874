#pragma once

#include <algorithm>

#include <glm/glm.hpp>

namespace engine {

// An axis-aligned rectangle: the corner with the smallest coordinates and a size. Screen
// rectangles are in pixels with the origin at the bottom-left of the screen.
struct Rect {
  float x = 0, y = 0, width = 0, height = 0;

  // Empty at the origin, or from a corner and a size; FromMinMax from two corners (a max
  // below the min gives a negative size, which contains nothing).
  constexpr Rect() = default;
  constexpr Rect(float x_, float y_, float width_, float height_) : x(x_), y(y_), width(width_), height(height_) {}
  static Rect FromMinMax(const glm::vec2& min, const glm::vec2& max) {
    return {min.x, min.y, max.x - min.x, max.y - min.y};
  }

  // The edges, corners, size and centre.
  constexpr float xMin() const { return x; }
  constexpr float yMin() const { return y; }
  constexpr float xMax() const { return x + width; }
  constexpr float yMax() const { return y + height; }
  glm::vec2 min() const { return {x, y}; }
  glm::vec2 max() const { return {x + width, y + height}; }
  glm::vec2 position() const { return {x, y}; }
  glm::vec2 size() const { return {width, height}; }
  glm::vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }

  // Minimum edges are inside, maximum edges outside, so rectangles that share an edge do not
  // both contain a point on it.
  bool Contains(const glm::vec2& p) const { return p.x >= x && p.x < xMax() && p.y >= y && p.y < yMax(); }
  // Whether the two share some area; rectangles that only touch do not overlap.
  bool Overlaps(const Rect& other) const {
    return other.xMax() > x && other.x < xMax() && other.yMax() > y && other.y < yMax();
  }
  // The common part; an empty rectangle (zero size) where they do not overlap.
  static Rect Intersection(const Rect& a, const Rect& b) {
    const glm::vec2 lo = glm::max(a.min(), b.min());
    const glm::vec2 hi = glm::max(lo, glm::min(a.max(), b.max()));
    return FromMinMax(lo, hi);
  }

  friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace engine
