/*
 * Checks pixel-grid operations and sprite measurements against small inputs worked out by hand.
 * The grid tests build a PixelGrid, where row 0 is the top, pass it to the static helpers and
 * compare single pixels, so a swapped axis or a wrong clamp shows at a known place. The sprite
 * tests create real scene objects through the engine fixture and measure them in units, pixels and
 * world rectangles. The expected numbers depend on a default of 100 pixels per unit and a centred
 * pivot.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/core.h"
#include "engine/rendering/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/tools/images/sprite_attributes.h"
#include "game/tools/images/texture_manager.h"
#include "game/tools/images/texture_manager_extensions.h"
#include "tests/support/engine_fixture.h"

namespace {

using FeskTools::Color32;
using FeskTools::PixelGrid;
using FeskTools::SpriteAttributes;
using FeskTools::TextureManager;
using FeskTools::Extentions::TextureManagerExtensions;

// Opaque, because the filters below write alpha 255 and their results are compared with these
// values as a whole.
Color32 Grey(std::uint8_t v) { return {v, v, v, 255}; }

// A grid whose pixel [r, c] has red r and green c, to see where each pixel went.
PixelGrid Numbered(int rows, int columns) {
  // Indices are stored in single bytes, so both sizes must stay at 256 or below for each pixel to
  // remain distinguishable.
  PixelGrid grid(rows, columns);
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < columns; ++c) grid.at(r, c) = {static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(c), 0, 255};
  }
  return grid;
}

TEST(TextureManagerTest, FlatArraysRunBottomUp) {
  const std::vector<Color32> flat = {Grey(0), Grey(1), Grey(2), Grey(3), Grey(4), Grey(5)};
  // Width comes before height here, while at() takes row then column: element 5 is row 1 counted
  // from the bottom, which is row 0 of the grid, column 2.
  const PixelGrid grid = TextureManager::ConvertTo2Dimension(flat, 3, 2);
  EXPECT_EQ(grid.at(1, 0), Grey(0)) << "the first element is the bottom row";
  EXPECT_EQ(grid.at(0, 2), Grey(5));
  EXPECT_EQ(TextureManager::ConvertTo1Dimension(grid), flat);
  // A 4 x 2 grid would need 8 elements and there are 6, so the mismatch has to throw before
  // anything is read past the end.
  EXPECT_THROW(TextureManager::ConvertTo2Dimension(flat, 4, 2), std::invalid_argument);
}

TEST(TextureManagerTest, TurnsAndMirrors) {
  const PixelGrid grid = Numbered(2, 3);  // H = 2, W = 3
  const PixelGrid clockwise = TextureManager::RotateClockWiseAsync(grid);
  ASSERT_EQ(clockwise.rows(), 3);
  ASSERT_EQ(clockwise.columns(), 2);
  // A clockwise turn sends [r, c] to [c, H - 1 - r]: [1, 0] lands on [0, 0] and [0, 2] on [2, 1].
  EXPECT_EQ(clockwise.at(0, 0), grid.at(1, 0));
  EXPECT_EQ(clockwise.at(2, 1), grid.at(0, 2));
  const PixelGrid counter = TextureManager::RotateCounterClockWiseAsync(grid);
  // The other way, [r, c] goes to [W - 1 - c, r], so [0, 2] lands on [0, 0].
  EXPECT_EQ(counter.at(0, 0), grid.at(0, 2));
  EXPECT_EQ(counter.at(2, 1), grid.at(1, 0));
  EXPECT_EQ(TextureManager::RotateCounterClockWiseAsync(clockwise), grid);
  const PixelGrid mirrored = TextureManager::MirrorAxisYAsync(grid);
  // Columns are reversed within a row: column 0 takes its value from column W - 1 = 2.
  EXPECT_EQ(mirrored.at(1, 0), grid.at(1, 2));
  EXPECT_EQ(TextureManager::MirrorAxisYAsync(mirrored), grid);
}

TEST(TextureManagerTest, Filters) {
  std::vector<Color32> colours = {{100, 200, 50, 10}};
  TextureManagerExtensions::ConvertToBlackWhite(colours);
  // The sum of 153.5 is cut to 153, not rounded, and the input alpha of 10 is replaced by 255.
  EXPECT_EQ(colours[0], Grey(153));  // 30 + 118 + 5.5

  PixelGrid flat(3, 3);
  for (int r = 0; r < 3; ++r) {
    for (int c = 0; c < 3; ++c) flat.at(r, c) = {50, 50, 50, 0};
  }
  flat.at(1, 1) = {100, 0, 50, 0};
  // The filters change their argument in place, so each one gets its own copy of the source grid.
  PixelGrid edges = flat;
  TextureManagerExtensions::ApplyLaplacian(edges);
  EXPECT_EQ(edges.at(1, 1), (Color32{200, 0, 0, 255}));  // 400 - 200, 0 - 200 clamped, 200 - 200
  // Green is 4 x 50 minus neighbours 50, 50, 50 and 0, which leaves 50. Red is 200 - 250 and is
  // clamped to 0.
  EXPECT_EQ(edges.at(0, 1), (Color32{0, 50, 0, 255}));   // the border reads its own value past the edge
  EXPECT_EQ(edges.at(0, 0), (Color32{0, 0, 0, 255}));

  PixelGrid sharp = flat;
  TextureManagerExtensions::Unsharp(sharp);
  // mean of the middle: red (8 x 50 + 100) / 9 = 55, green 400 / 9 = 44, blue 50.
  EXPECT_EQ(sharp.at(1, 1), (Color32{125, 26, 75, 255}));
  PixelGrid bright(1, 1);
  bright.at(0, 0) = Grey(200);
  TextureManagerExtensions::Unsharp(bright);
  // The flat blue channel went from 50 to 75 above; by the same factor 200 would become 300, so
  // the result has to stop at 255 and not wrap round.
  EXPECT_EQ(bright.at(0, 0), Grey(255));
}

TEST(TextureManagerTest, NeighboursLieStrictlyInsideTheCircle) {
  const PixelGrid grid(5, 5);
  const auto near = TextureManagerExtensions::GetNeighbourPixels(grid, {2, 2}, 1.0f);
  // The four direct neighbours are exactly 1.0 away and the comparison is strict, so just the
  // centre is left, at index 2 x 5 + 2 = 12.
  ASSERT_EQ(near.size(), 1u);
  EXPECT_EQ(near.begin()->first, 12);
  const auto wider = TextureManagerExtensions::GetNeighbourPixels(grid, {0, 4}, 1.5f);
  EXPECT_EQ(wider.size(), 4u);  // the corner, two beside it and one diagonal
  // The position is row then column, so {0, 4} is the top-right corner. Index 8 is [1, 3], about
  // 1.41 away and therefore inside 1.5.
  EXPECT_EQ(wider.count(4 + 5 - 1), 1u);
  // The map goes from pixel index to a float, and the centre's entry holds the whole radius.
  EXPECT_EQ(wider.at(4), 1.5f);
}

TEST(TextureManagerTest, RotatingAnImageKeepsItsSize) {
  engine::Texture2D texture(4, 2);
  texture.SetPixel(0, 0, engine::Color::Red());
  const auto half = TextureManagerExtensions::RotateImage(texture, 180);
  EXPECT_EQ(half->width(), 4);
  // Half a turn sends (x, y) to (3 - x, 1 - y), so the red pixel moves from (0, 0) to (3, 1) and a
  // transparent one takes its place.
  EXPECT_EQ(half->GetPixel(3, 1), engine::Color::Red());
  EXPECT_EQ(half->GetPixel(0, 0).a, 0.0f);
  const auto sprite = TextureManager::CreateSprite(half);
  EXPECT_EQ(sprite->rectSize, glm::vec2(4, 2));
  EXPECT_EQ(sprite->pivot, glm::vec2(0.5f));
}

class SpriteAttributesTest : public testing_support::EngineTest {
 protected:
  // 200 x 100 pixels at 100 per unit: 2 x 1 units, pivot at its centre.
  engine::GameObject* Sprite(const char* name, glm::vec3 position, engine::Transform* parent = nullptr) {
    engine::GameObject* object = engine::GameObject::Create(name, parent);
    object->transform()->SetPosition(position);
    auto sprite = std::make_shared<engine::Sprite>();
    // Just the size is set; pixels per unit and pivot keep their defaults, and the measurements
    // need no texture.
    sprite->rectSize = {200, 100};
    object->AddComponent<engine::SpriteRenderer>()->SetSprite(sprite);
    return object;
  }
};

TEST_F(SpriteAttributesTest, SizesFitsAndBounds) {
  engine::GameObject* card = Sprite("Card", {1, 1, 0});
  card->transform()->SetLocalScale({2, 3, 1});
  EXPECT_EQ(SpriteAttributes::GetWidthUnit(*card), 4.0f);
  EXPECT_EQ(SpriteAttributes::GetHeightPixel(*card), 300.0f);
  const engine::Rect box = SpriteAttributes::GetBoundingBox(*card);
  // The size is 4 x 3 units around (1, 1), so the lower corner is (1 - 2, 1 - 1.5).
  EXPECT_EQ(box, engine::Rect(-1, -0.5f, 4, 3));

  SpriteAttributes::FitWidth(*card, 200);
  // The width was 400 pixels, so fitting 200 halves x and y together and keeps the proportions; z
  // is left alone.
  EXPECT_EQ(card->transform()->localScale(), glm::vec3(1, 1.5f, 1));
  // Here each axis is fitted by itself, so the proportions may change: 50 of 100 pixels gives a y
  // scale of 0.5.
  SpriteAttributes::FitWidthAndHeight(*card, 400, 50);
  EXPECT_EQ(SpriteAttributes::GetHeightPixel(*card), 50.0f);

  // Without a sprite there is no size to divide by, so measuring gives zero and fitting must leave
  // the scale as it was.
  engine::GameObject* bare = engine::GameObject::Create("Bare");
  EXPECT_EQ(SpriteAttributes::GetWidthUnit(*bare), 0.0f);
  EXPECT_EQ(SpriteAttributes::GetBoundingBox(*bare), engine::Rect());
  SpriteAttributes::FitWidth(*bare, 10);
  EXPECT_EQ(bare->transform()->localScale(), glm::vec3(1));

  SpriteAttributes::SetAlpha(*card, 0.25f);
  EXPECT_EQ(SpriteAttributes::GetAlpha(*card), 0.25f);
}

TEST_F(SpriteAttributesTest, BoundsOfAHierarchyAndTheirPixels) {
  engine::GameObject* root = engine::GameObject::Create("Root");
  Sprite("Left", {0, 0, 0}, root->transform());
  engine::GameObject* holder = engine::GameObject::Create("Holder", root->transform());
  Sprite("Right", {4, 2, 0}, holder->transform());
  const engine::Rect box = SpriteAttributes::GetBoundingBoxOf2DObject(*root);
  // Left covers x -1 to 1 and y -0.5 to 0.5, Right x 3 to 5 and y 1.5 to 2.5. Root and Holder have
  // no sprite and must not add their own positions as extra boxes.
  EXPECT_EQ(box, engine::Rect(-1, -0.5f, 6, 3));

  const PixelGrid grid(3, 6);  // one pixel per unit of the box
  EXPECT_EQ(SpriteAttributes::GetPixelOnPosition(*root, box, grid, {-0.5f, 2.2f}), 0) << "top-left";
  // 5.5 units from the left edge is column 5 and 2.9 below the top is row 2, giving index 17.
  EXPECT_EQ(SpriteAttributes::GetPixelOnPosition(*root, box, grid, {4.5f, -0.4f}), 2 * 6 + 5) << "bottom-right";
  // The box ends at x = 5, so this point has no pixel and gets -1.
  EXPECT_EQ(SpriteAttributes::GetPixelOnPosition(*root, box, grid, {7, 0}), -1);
}

TEST_F(SpriteAttributesTest, BoundsOfACanvasCoverItsGraphics) {
  auto* canvas = engine::GameObject::Create("Canvas")->AddComponent<engine::Canvas>();
  engine::GameObject* icon = engine::GameObject::Create("Icon", canvas->transform());
  icon->AddComponent<engine::Image>();
  auto* rect = engine::RectTransform::Ensure(icon);
  rect->Place({0, 0}, {0, 0}, {100, 200}, {50, 40});
  // No frame is stepped in this test, so the canvas update is requested by hand before measuring.
  engine::Canvas::ForceUpdateCanvases();
  const engine::Rect box = SpriteAttributes::GetBoundingBoxOfUiCanvas(*canvas);
  // The position is that of the centre, so the corner is (100 - 25, 200 - 20).
  EXPECT_EQ(box, engine::Rect(75, 180, 50, 40));
}

}  // namespace
