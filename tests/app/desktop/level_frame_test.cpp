/*
 * Builds a small level from boxes and a canvas label, renders it, and checks that each piece
 * appears where the camera projects it, in its own colour under the light of the visible face. The
 * label's pixels are then searched for across the whole frame, and the saved picture is loaded
 * again and compared. A separate test covers a failed save.
 */
#include "app/desktop/display/png_file.h"
#include "app/desktop/display/world_painter.h"
#include "engine/rendering/texture2d.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/text.h"
#include "tests/app/desktop/render_fixture.h"

using engine::Color;
using render_testing::ColorNear;
using render_testing::Lit;

namespace {

constexpr Color kTable{0.55f, 0.4f, 0.3f};
constexpr Color kBasket{0.85f, 0.35f, 0.3f};
constexpr Color kLid{0.45f, 0.2f, 0.15f};
constexpr Color kBill{0.35f, 0.75f, 0.4f};
constexpr Color kTag{1.0f, 1.0f, 1.0f};

// A level as the game lays it out: a table, a basket with its lid and a price tag over it, a
// bill on the money side.
class LevelFrameTest : public render_testing::RenderTest {
 protected:
  LevelFrameTest() {
    camera = MakeTableCamera();
    MakeShape("Table", engine::Mesh::Box({9.0f, 0.2f, 13.0f}), {0, 0, 0}, kTable);
    basket = MakeShape("Basket", engine::Mesh::Box({2.0f, 1.0f, 1.4f}), {-1.5f, 0.6f, 3.0f}, kBasket);
    // Sizes are full extents: the basket spans 0.1 to 1.1 in height, so a lid 0.1 thick centred at
    // 1.15 rests exactly on it.
    lid = MakeShape("Lid", engine::Mesh::Box({2.1f, 0.1f, 1.5f}), {-1.5f, 1.15f, 3.0f}, kLid, basket->transform());
    bill = MakeShape("Bill", engine::Mesh::Box({1.4f, 0.04f, 0.7f}), {1.0f, 0.12f, -2.0f}, kBill);

    engine::Canvas* canvas = MakeCanvas();
    canvas->gameObject()->AddComponent<engine::CanvasScaler>();
    tagRect = MakeRect(canvas->transform(), "PriceTag", {0, 0}, {360, 120});
    // Anchored to the canvas's lower left corner, so the anchored position can be derived from a
    // screen position.
    tagRect->SetAnchors({0, 0}, {0, 0});
    price = tagRect->gameObject()->AddComponent<engine::Text>();
    price->SetText("$12.50");
    price->SetFontSize(80);
    price->SetColor(kTag);
    price->SetAlignment(engine::TextAlignment::MiddleCenter);
  }

  engine::Camera* camera = nullptr;
  engine::MeshRenderer* basket = nullptr;
  engine::MeshRenderer* lid = nullptr;
  engine::MeshRenderer* bill = nullptr;
  engine::RectTransform* tagRect = nullptr;
  engine::Text* price = nullptr;
};

TEST_F(LevelFrameTest, BasketBillAndPriceTagAreDrawnWhereTheCameraPutsThem) {
  // The tag floats over the basket, as the game places it every frame.
  Step();
  const glm::vec3 tagAt = camera->WorldToScreenPoint(basket->transform()->position() + glm::vec3(0, 1.6f, 0));
  // Screen pixels become canvas units: at a scale factor of 0.5, pixel 90 is unit 180.
  tagRect->SetAnchoredPosition(glm::vec2(tagAt) / tagRect->rootCanvas()->scaleFactor());
  const desktop::PixelImage frame = Render();

  const float top = desktop::FaceLight({0, 1, 0});
  const float front = desktop::FaceLight({0, 0, -1});
  // Each point lies on a visible face. The bill's top is 0.12 + 0.02 = 0.14, the lid's 1.15 + 0.05
  // = 1.2, and the basket's front is at z 3.0 - 0.7 = 2.3. The table point is clear of both basket
  // and bill.
  EXPECT_TRUE(ColorNear(At(frame, camera->WorldToScreenPoint({1.0f, 0.14f, -2.0f})), Lit(kBill, top)));
  EXPECT_TRUE(ColorNear(At(frame, camera->WorldToScreenPoint({-1.5f, 1.2f, 3.0f})), Lit(kLid, top)));
  EXPECT_TRUE(ColorNear(At(frame, camera->WorldToScreenPoint({-1.5f, 0.5f, 2.3f})), Lit(kBasket, front)));
  EXPECT_TRUE(ColorNear(At(frame, camera->WorldToScreenPoint({1.5f, 0.1f, 1.0f})), Lit(kTable, top)));

  // The price's letters are white, inside the tag, around its centre.
  const engine::Rect tag = tagRect->screenRect();
  // Starts inverted, so the first matching pixel sets both corners.
  glm::vec2 inkMin(1e9f), inkMax(-1e9f);
  int ink = 0;
  for (int y = 0; y < frame.height(); ++y) {
    for (int x = 0; x < frame.width(); ++x) {
      if (!render_testing::Near(frame.At(x, y), kTag, 0.05f)) continue;
      // Image rows count down from the top while screen y counts up, and 0.5 picks the pixel's
      // centre: with 320 rows, row 0 is at 319.5.
      const glm::vec2 screen(x + 0.5f, frame.height() - y - 0.5f);
      EXPECT_TRUE(tag.Contains(screen)) << "ink at " << screen.x << ", " << screen.y;
      inkMin = glm::min(inkMin, screen);
      inkMax = glm::max(inkMax, screen);
      ++ink;
    }
  }
  // Guards the averages below, which would both come out as 0 if no letter had been found.
  EXPECT_GT(ink, 20);
  EXPECT_NEAR((inkMin.x + inkMax.x) / 2, tag.center().x, 3.0f);
  EXPECT_NEAR((inkMin.y + inkMax.y) / 2, tag.center().y, 4.0f);

  const auto saved = engine::Texture2D::Load(SaveScreenshot(frame, "level_frame"));
  ASSERT_EQ(saved->width(), frame.width());
  ASSERT_EQ(saved->height(), frame.height());
  // Two opposite corners and an inner point, so a flipped or shifted picture can be noticed.
  for (const glm::ivec2 p : {glm::ivec2(0, 0), glm::ivec2(90, 200), glm::ivec2(179, 319)}) {
    EXPECT_EQ(saved->GetPixel(p.x, p.y), At(frame, glm::vec2(p) + 0.5f));
  }
}

TEST(PngFileTest, AFileThatCannotBeCreatedIsAnError) {
  const desktop::PixelImage image(2, 2);
  try {
    desktop::SavePng(image, "/nonexistent-folder/frame.png");
    FAIL() << "saved into a missing folder";
  } catch (const std::runtime_error& error) {
    // The message must contain the path, so that whoever reads it knows which file failed.
    EXPECT_NE(std::string(error.what()).find("/nonexistent-folder/frame.png"), std::string::npos);
  }
}

}  // namespace
