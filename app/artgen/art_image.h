#pragma once

#include <filesystem>
#include <functional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/color.h"

namespace artgen {

// A signed distance in pixels from a point to a shape's edge: negative inside.
using Shape = std::function<float(glm::vec2)>;
// The colour of a shape at a point (for gradients); a plain colour is one that ignores it.
using Paint = std::function<engine::Color(glm::vec2)>;

// An RGBA picture the generator draws into, with its origin at the top left and y growing
// downwards, as in a picture editor. Shapes are painted over what is there with their edges
// smoothed over one pixel.
class ArtImage {
 public:
  // Transparent; both sides must be positive.
  ArtImage(int width, int height);

  // The size in pixels; At reads one pixel and is unchecked: (x, y) must lie inside.
  int width() const { return width_; }
  int height() const { return height_; }
  glm::vec2 size() const { return {width_, height_}; }
  engine::Color At(int x, int y) const { return pixels_[Index(x, y)]; }

  // Paints a shape, sampled at each pixel's centre, with a paint or one colour.
  void Fill(const Shape& shape, const Paint& paint);
  void Fill(const Shape& shape, engine::Color color);
  // Paints `coverage` (0 to 1 per pixel, as `Over` would) of a colour: text and masks. A pixel
  // outside the picture, or no coverage, is ignored.
  void Blend(int x, int y, engine::Color color, float coverage);
  // Draws another picture over this one with its top-left corner at `at`.
  void Draw(const ArtImage& picture, glm::ivec2 at);
  // Half the size, each pixel the average of four (weighted by their opacity).
  ArtImage Halved() const;
  // Writes a PNG; throws std::runtime_error naming the file when it cannot.
  void Save(const std::filesystem::path& file) const;

 private:
  std::size_t Index(int x, int y) const { return static_cast<std::size_t>(y) * width_ + x; }

  int width_, height_;
  std::vector<engine::Color> pixels_;
};

// Shapes, by their distance functions.
Shape Circle(glm::vec2 centre, float radius);
Shape Ellipse(glm::vec2 centre, glm::vec2 radii);
Shape RoundRect(glm::vec2 min, glm::vec2 max, float corner);
// A thick line with round ends.
Shape Capsule(glm::vec2 a, glm::vec2 b, float radius);
// Any simple polygon, its corners in order.
Shape Polygon(std::vector<glm::vec2> corners);
Shape Ring(glm::vec2 centre, float outer, float inner);
Shape Union(std::vector<Shape> shapes);
// What lies in `shape` and not in `cut`.
Shape Subtract(Shape shape, Shape cut);
// A band `width` wide along the shape's edge, inside it.
Shape Outline(Shape shape, float width);
// A five-pointed star, its first point straight up.
Shape Star(glm::vec2 centre, float outer, float inner);

// Paints.
Paint Solid(engine::Color color);
// From `from` at `a` to `to` at `b`, along the line between them.
Paint Linear(glm::vec2 a, engine::Color from, glm::vec2 b, engine::Color to);
Paint Radial(glm::vec2 centre, float radius, engine::Color inner, engine::Color outer);

engine::Color Mix(engine::Color a, engine::Color b, float t);
// Colours made lighter (towards white) or darker (towards black) by a share.
engine::Color Lighter(engine::Color c, float share);
engine::Color Darker(engine::Color c, float share);

}  // namespace artgen
