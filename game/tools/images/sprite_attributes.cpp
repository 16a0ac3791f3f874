/*
 * Measures, scales and bounds sprites, and maps a world position to a pixel of a grid. Sizes start
 * from the sprite's pixel rectangle and the object's world scale; the fits turn the measured size
 * into a factor on the local scale, and the bounds add position and pivot. Object and canvas
 * bounds are built by merging rectangles, with empty ones ignored. Nothing is cached, so each call
 * sees the current transform.
 */
#include "game/tools/images/sprite_attributes.h"

#include <algorithm>
#include <cmath>

#include "engine/rendering/sprite_renderer.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace FeskTools {

namespace {

// Null both for a missing renderer and for a renderer without a sprite, so callers need one check.
const engine::Sprite* SpriteOf(const engine::GameObject& target) {
  const auto* renderer = target.GetComponent<engine::SpriteRenderer>();
  return renderer && renderer->sprite() ? renderer->sprite().get() : nullptr;
}

bool IsEmpty(const engine::Rect& rect) { return rect.width <= 0 || rect.height <= 0; }

// Skipping empty operands matters because a default rectangle would otherwise drag its own
// position into the result.
engine::Rect Union(const engine::Rect& a, const engine::Rect& b) {
  if (IsEmpty(a)) return b;
  if (IsEmpty(b)) return a;
  return engine::Rect::FromMinMax(glm::min(a.min(), b.min()), glm::max(a.max(), b.max()));
}

engine::Rect GraphicRect(const engine::Graphic& graphic) {
  const auto corners = graphic.rectTransform()->worldCorners();
  // Seeding from a real corner instead of zero keeps the origin out of the box. Taking the minimum
  // and maximum over the corners gives a rotated graphic an upright box around it.
  glm::vec2 lo(corners[0]);
  glm::vec2 hi(corners[0]);
  for (const glm::vec3& corner : corners) {
    lo = glm::min(lo, glm::vec2(corner));
    hi = glm::max(hi, glm::vec2(corner));
  }
  return engine::Rect::FromMinMax(lo, hi);
}

// Multiplies the local x and y scale.
void ScaleBy(engine::GameObject& target, float factor) {
  glm::vec3 scale = target.transform()->localScale();
  scale.x *= factor;
  scale.y *= factor;
  target.transform()->SetLocalScale(scale);
}

}  // namespace

float SpriteAttributes::GetWidthUnit(const engine::GameObject& target) {
  const engine::Sprite* sprite = SpriteOf(target);
  // A sprite 200 pixels wide at 100 pixels per unit and world scale 1.5 gives 200 / 100 * 1.5 = 3
  // units.
  return sprite ? sprite->rectSize.x / sprite->pixelsPerUnit * target.transform()->lossyScale().x : 0.0f;
}

float SpriteAttributes::GetHeightUnit(const engine::GameObject& target) {
  const engine::Sprite* sprite = SpriteOf(target);
  return sprite ? sprite->rectSize.y / sprite->pixelsPerUnit * target.transform()->lossyScale().y : 0.0f;
}

float SpriteAttributes::GetWidthPixel(const engine::GameObject& target) {
  const engine::Sprite* sprite = SpriteOf(target);
  // The pixels per unit cancel out, leaving the sprite's pixel width times the world scale: 3
  // units * 100 = 300 for a 200 pixel sprite at scale 1.5.
  return sprite ? GetWidthUnit(target) * sprite->pixelsPerUnit : 0.0f;
}

float SpriteAttributes::GetHeightPixel(const engine::GameObject& target) {
  const engine::Sprite* sprite = SpriteOf(target);
  return sprite ? GetHeightUnit(target) * sprite->pixelsPerUnit : 0.0f;
}

void SpriteAttributes::FitWidth(engine::GameObject& target, float size) {
  const float current = GetWidthPixel(target);
  // The check avoids dividing by zero for a missing sprite or a zero scale. A width of 200 fitted
  // to 50 gives a factor of 0.25.
  if (current != 0.0f) ScaleBy(target, size / current);
}

void SpriteAttributes::FitHeight(engine::GameObject& target, float size) {
  const float current = GetHeightPixel(target);
  if (current != 0.0f) ScaleBy(target, size / current);
}

void SpriteAttributes::FitWidthAndHeight(engine::GameObject& target, float width, float height) {
  FitWidth(target, width);
  FitHeight(target, height);
}

engine::Rect SpriteAttributes::GetBoundingBox(const engine::GameObject& target) {
  const engine::Sprite* sprite = SpriteOf(target);
  if (!sprite) return {};
  // The pivot's share of the sprite's own pixels, applied to its size in the world.
  const float unitWidth = GetWidthUnit(target);
  const float unitHeight = GetHeightUnit(target);
  const glm::vec3 position = target.transform()->position();
  // With the pivot at 0.5, an object at x = 10 that is 4 units wide starts at 10 - 0.5 * 4 = 8.
  return {position.x - sprite->pivot.x * unitWidth, position.y - sprite->pivot.y * unitHeight, unitWidth, unitHeight};
}

engine::Rect SpriteAttributes::GetBoundingBoxOf2DObject(const engine::GameObject& target) {
  engine::Rect box = GetBoundingBox(target);
  // Recurses depth first. An object without a sprite adds nothing itself, but its children are
  // still visited.
  for (engine::Transform* child : target.transform()->children()) {
    box = Union(box, GetBoundingBoxOf2DObject(*child->gameObject()));
  }
  return box;
}

engine::Rect SpriteAttributes::GetBoundingBoxOfUiCanvas(const engine::Canvas& canvas) {
  engine::Rect box;
  for (const engine::Graphic* graphic : canvas.gameObject()->GetComponentsInChildren<engine::Graphic>(true)) {
    box = Union(box, GraphicRect(*graphic));
  }
  return box;
}

int SpriteAttributes::GetPixelOnPosition(const engine::GameObject& /*target*/, const engine::Rect& spriteRect,
                                         const PixelGrid& colors2D, const glm::vec2& position) {
  if (IsEmpty(spriteRect) || colors2D.rows() == 0 || colors2D.columns() == 0 || position.x < spriteRect.xMin() || position.x > spriteRect.xMax() ||
      position.y < spriteRect.yMin() || position.y > spriteRect.yMax()) {
    return -1;
  }
  const int columns = colors2D.columns();
  const int rows = colors2D.rows();
  const auto pick = [](float share, int count) {
    return std::clamp(static_cast<int>(std::floor(share * static_cast<float>(count))), 0, count - 1);
  };
  // For a rectangle from 0 to 4 on both axes over an 8 x 8 grid, x = 1 gives column 0.25 * 8 = 2.
  // The edges count as inside, so x = 4 yields 8 and the clamp brings it back to 7.
  const int column = pick((position.x - spriteRect.xMin()) / spriteRect.width, columns);
  // Measured down from yMax because row 0 is the top while world y grows upwards: y = 1 in that
  // rectangle gives row 0.75 * 8 = 6, and the index 6 * 8 + 2 = 50.
  const int row = pick((spriteRect.yMax() - position.y) / spriteRect.height, rows);
  return row * columns + column;
}

// Needs just the renderer, so it also works while no sprite is assigned.
void SpriteAttributes::SetAlpha(engine::GameObject& target, float alpha) {
  if (auto* renderer = target.GetComponent<engine::SpriteRenderer>()) renderer->SetColor(renderer->color().WithAlpha(alpha));
}

// A result of 0 can mean a fully transparent renderer or none at all.
float SpriteAttributes::GetAlpha(const engine::GameObject& target) {
  const auto* renderer = target.GetComponent<engine::SpriteRenderer>();
  return renderer ? renderer->color().a : 0.0f;
}

}  // namespace FeskTools
