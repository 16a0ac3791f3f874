/*
 * Renders small UI scenes through the desktop renderer and compares single pixels, whole frames or
 * pixel counts with colours and places worked out from the layout. The fixture makes an overlay
 * canvas before the test body runs; tests hang elements under root(), call Render() and sample the
 * frame it returns. A frame is a snapshot, so a change made to the scene shows only after another
 * Render(). The fixture's At() takes screen points with y counted upward, while the frame's own
 * At(x, y) counts rows from the top.
 */
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/desktop/display/frame_renderer.h"
#include "app/desktop/display/erase_cover.h"
#include "engine/core/lifetime.h"
#include "engine/rendering/erase_surface.h"
#include "engine/rendering/texture2d.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/text.h"
#include "engine/ui_document/ui_document.h"
#include "tests/app/desktop/render_fixture.h"

using engine::Color;
using engine::FillMethod;
using render_testing::ColorNear;

namespace {

constexpr Color kRed{0.9f, 0.2f, 0.2f};
constexpr Color kGreen{0.2f, 0.8f, 0.3f};
constexpr Color kBlue{0.2f, 0.3f, 0.9f};
const Color kBackground = desktop::kBackgroundColor;

// An overlay canvas at the screen's own pixels, its centre at (90, 160).
class UiRenderTest : public render_testing::RenderTest {
 public:
  UiRenderTest() : canvas(MakeCanvas()) {}

  engine::Transform* root() { return canvas->transform(); }
  // An element placed at p under root() has its middle at Center() + p, so a probe can reuse the
  // element's own position.
  static glm::vec2 Center() { return {kWidth / 2.0f, kHeight / 2.0f}; }

  engine::Canvas* canvas;
};

TEST_F(UiRenderTest, LaterSiblingsAndChildrenDrawOverEarlierOnesWithinTheirMasksAndGroups) {
  // About the centre the parent spans -50 to 50, the child x from -35 to -15 and the sibling x
  // from 20 to 60. The probe at 40 therefore lies on both parent and sibling and must show the
  // later one, while the probe at -40 lies on the parent alone.
  engine::Image* parent = MakeImage(root(), "parent", {0, 0}, {100, 100}, kRed);
  engine::Image* child = MakeImage(parent->transform(), "child", {-25, 0}, {20, 20}, kGreen);
  MakeImage(root(), "sibling", {40, 0}, {40, 40}, kBlue);
  engine::Image* faded = MakeImage(root(), "faded", {0, 60}, {40, 20}, Color::White());
  // The image itself stays opaque white; the group's alpha alone makes the halfway blend with the
  // background.
  faded->gameObject()->AddComponent<engine::CanvasGroup>()->SetAlpha(0.5f);
  // The mask clips what is below it to its own rectangle, not itself.
  engine::Image* mask = MakeImage(root(), "mask", {0, -90}, {40, 40}, kGreen);
  mask->gameObject()->AddComponent<engine::RectMask>();
  // The strip reaches x from -80 to 80, the mask only from -20 to 20, so the probe at 30 must find
  // background. The strip's height ends at y = -80, so at -75 the mask's own green shows.
  MakeImage(mask->transform(), "wide", {0, 0}, {160, 20}, kBlue);

  const desktop::PixelImage frame = Render();
  const glm::vec2 c = Center();
  EXPECT_TRUE(ColorNear(At(frame, c + glm::vec2(-25, 0)), kGreen));
  EXPECT_TRUE(ColorNear(At(frame, c + glm::vec2(-40, 0)), kRed));
  EXPECT_TRUE(ColorNear(At(frame, c + glm::vec2(40, 0)), kBlue));
  EXPECT_TRUE(ColorNear(At(frame, c + glm::vec2(0, 60)), Color::Lerp(kBackground, Color::White(), 0.5f)));
  EXPECT_TRUE(ColorNear(At(frame, c + glm::vec2(0, -90)), kBlue));
  EXPECT_TRUE(ColorNear(At(frame, c + glm::vec2(0, -75)), kGreen));
  EXPECT_TRUE(ColorNear(At(frame, c + glm::vec2(30, -90)), kBackground));

  // Switching the child off or turning the parent round changes what shows.
  child->gameObject()->SetActive(false);
  // The square's half diagonal is about 70.7 and its half side 50. After the turn the old corner
  // at (-45, -45), 63.6 from the middle, lies beyond a side, while (-65, 0) lies inside a corner.
  parent->transform()->SetEulerAngles({0, 0, 45});
  const desktop::PixelImage turned = Render();
  EXPECT_TRUE(ColorNear(At(turned, c + glm::vec2(-25, 0)), kRed));
  EXPECT_TRUE(ColorNear(At(turned, c + glm::vec2(-45, -45)), kBackground));  // a corner, turned away
  EXPECT_TRUE(ColorNear(At(turned, c + glm::vec2(-65, 0)), kRed));            // and another, turned in
}

// One setting of a filled image with points that must show the image's colour and points that must
// show the background. The unit square's y counts up from the bottom edge.
struct FillCase {
  FillMethod method;
  // What the number means depends on the method: in the cases below 0 is the left for Horizontal
  // but the bottom for Vertical and Radial360, 2 starts Radial360 at the top, and 3 puts
  // Radial180's pivot on the right edge.
  int origin;
  // The share of the method's full sweep: 0.25 of Radial360 is 90 degrees, 0.5 of Radial90 is 45.
  float amount;
  bool clockwise;
  std::vector<glm::vec2> shown;   // points of the unit square
  std::vector<glm::vec2> hidden;
};

TEST_F(UiRenderTest, FilledImagesShowTheirShareFromTheirOrigin) {
  const std::vector<FillCase> cases{
      {FillMethod::Horizontal, 0, 0.5f, true, {{0.1f, 0.5f}, {0.4f, 0.9f}}, {{0.6f, 0.5f}}},
      {FillMethod::Horizontal, 1, 0.25f, true, {{0.9f, 0.5f}}, {{0.6f, 0.5f}}},
      {FillMethod::Vertical, 0, 0.3f, true, {{0.5f, 0.1f}}, {{0.5f, 0.5f}}},
      {FillMethod::Vertical, 1, 0.3f, true, {{0.5f, 0.9f}}, {{0.5f, 0.5f}}},
      // From the bottom, clockwise: the lower left quarter, then the upper left.
      {FillMethod::Radial360, 0, 0.25f, true, {{0.3f, 0.1f}, {0.1f, 0.4f}}, {{0.7f, 0.2f}, {0.3f, 0.7f}}},
      {FillMethod::Radial360, 0, 0.25f, false, {{0.7f, 0.2f}}, {{0.3f, 0.2f}}},
      {FillMethod::Radial360, 2, 0.75f, true, {{0.9f, 0.6f}, {0.5f, 0.1f}, {0.1f, 0.4f}}, {{0.3f, 0.8f}}},
      {FillMethod::Radial360, 0, 0.0f, true, {}, {{0.5f, 0.5f}, {0.2f, 0.2f}}},
      {FillMethod::Radial360, 0, 1.0f, true, {{0.05f, 0.05f}, {0.95f, 0.95f}, {0.45f, 0.05f}}, {}},
      // Half of the quarter turn from the left edge at the bottom-left corner.
      {FillMethod::Radial90, 0, 0.5f, true, {{0.2f, 0.7f}}, {{0.7f, 0.2f}}},
      // From the left along the bottom edge's middle: the left half.
      {FillMethod::Radial180, 0, 0.5f, true, {{0.2f, 0.3f}}, {{0.8f, 0.3f}}},
      // About the right edge's middle, counter-clockwise: from the top, the upper half.
      {FillMethod::Radial180, 3, 0.5f, false, {{0.3f, 0.8f}}, {{0.3f, 0.2f}}},
  };
  // One image serves every case, so each round must set all four fill settings, or a value from
  // the case before would carry over.
  engine::Image* image = MakeImage(root(), "fill", {0, 0}, {100, 100}, kGreen);
  image->SetType(engine::ImageType::Filled);
  // The image is 100 pixels square, so its lower left corner is (90 - 50, 160 - 50) = (40, 110),
  // and the unit point (0.1, 0.5) is probed at (50, 160).
  const glm::vec2 corner = Center() - glm::vec2(50);
  for (const FillCase& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.method)) + " from " + std::to_string(c.origin) + " by " +
                 std::to_string(c.amount) + (c.clockwise ? " clockwise" : " counter-clockwise"));
    image->SetFillMethod(c.method);
    image->SetFillOrigin(c.origin);
    image->SetFillAmount(c.amount);
    image->SetFillClockwise(c.clockwise);
    const desktop::PixelImage frame = Render();
    // An empty or a full image has no points of one kind; that list is empty and its loop checks
    // nothing.
    for (const glm::vec2 p : c.shown) EXPECT_TRUE(ColorNear(At(frame, corner + p * 100.0f), kGreen)) << p.x << ", " << p.y;
    for (const glm::vec2 p : c.hidden) EXPECT_TRUE(ColorNear(At(frame, corner + p * 100.0f), kBackground)) << p.x << ", " << p.y;
  }
}

// Ink is a pixel far from the background.
bool IsInk(Color c) { return std::abs(c.r - kBackground.r) + std::abs(c.g - kBackground.g) + std::abs(c.b - kBackground.b) > 0.6f; }

// Sorts each ink pixel by colour and checks it against the place where the layout says the red run
// ends, then compares the bounds of all the ink with the measured line.
TEST_F(UiRenderTest, TextRunsDrawInTheirColoursWhereTheLayoutPutsThem) {
  auto* rect = MakeRect(root(), "label", {0, 0}, {170, 60});
  auto* text = rect->gameObject()->AddComponent<engine::Text>();
  text->SetText("<color=#FF0000>RED</color> blue");
  text->SetFontSize(28);
  text->SetColor({0, 0, 1});
  text->SetAlignment(engine::TextAlignment::MiddleCenter);
  const desktop::PixelImage frame = Render();

  const engine::TextLayout layout = text->layout();
  ASSERT_EQ(layout.lines.size(), 1u);
  const engine::Rect area = rect->screenRect();
  // The line's position is in the rectangle's local coordinates; taking away the rectangle's left
  // edge leaves an offset that can be added to its left edge on the screen. The width of RED then
  // gives the border between the two runs.
  const float redEnd = area.x + (layout.lines[0].position.x - rect->rect().x) +
                       text->font()->MeasureWidth("RED", 28, engine::FontStyle::Normal);
  // Starting inside out lets the first ink pixel set both ends. If nothing is drawn, the red and
  // blue counts below fail.
  glm::vec2 inkMin(1e9f), inkMax(-1e9f);
  int red = 0, blue = 0, ink = 0;
  for (int y = 0; y < frame.height(); ++y) {
    for (int x = 0; x < frame.width(); ++x) {
      const Color c = frame.At(x, y);
      if (!IsInk(c)) continue;
      // The pixel's middle, with the row turned round to count upward: row 0 of a 320-pixel frame
      // has y = 319.5.
      const glm::vec2 p(x + 0.5f, frame.height() - y - 0.5f);
      inkMin = glm::min(inkMin, p), inkMax = glm::max(inkMax, p);
      ++ink;
      // A pixel that is neither clearly red nor clearly blue, such as a blended one, still counts
      // as ink and widens the bounds, but is not held to either side of the border.
      if (c.r > 0.6f && c.b < 0.5f) {
        ++red;
        // One pixel of slack on each side of the border allows for letters that do not begin or
        // end on whole pixels.
        EXPECT_LT(p.x, redEnd + 1);
      } else if (c.b > 0.6f && c.r < 0.5f) {
        ++blue;
        EXPECT_GT(p.x, redEnd - 1);
      }
    }
  }
  EXPECT_GT(red, 30);
  EXPECT_GT(blue, 30);
  // Centred in the rectangle, as wide as the layout measured it less the side bearings of its
  // first and last letters.
  EXPECT_NEAR((inkMin.x + inkMax.x) / 2, area.center().x, 3);
  EXPECT_NEAR((inkMin.y + inkMax.y) / 2, area.center().y, 4);
  EXPECT_LE(inkMax.x - inkMin.x, layout.lines[0].width);
  EXPECT_GE(inkMax.x - inkMin.x, layout.lines[0].width - 6);
  // Letters, not boxes: most of their bounding box stays background.
  EXPECT_LT(ink, 0.6f * (inkMax.x - inkMin.x) * (inkMax.y - inkMin.y));

  // An outline shows its own colour around the letters.
  text->SetText("OO");
  text->SetOutlineWidth(2);
  text->SetOutlineColor({0, 1, 0});
  const desktop::PixelImage outlined = Render();
  // The letters themselves are still blue, so the green counted here comes from the outline.
  EXPECT_GT(render_testing::CountPixels(outlined, {0, 1, 0, 1}, 0.1f), 30);
}

// Reaches the same state in two ways: a text that is drawn, changed and drawn again, and a new
// text given the change before its first frame. Anything kept from the first drawing that the
// change should have replaced would make the two frames differ.
TEST_F(UiRenderTest, ATextChangedAfterItWasDrawnShowsAsANewTextWould) {
  struct Change {
    const char* name;
    std::function<void(engine::Text&)> apply;
  };
  const Change changes[] = {
      {"text", [](engine::Text& t) { t.SetText("<color=#FF0000>$</color>88.75"); }},
      {"font size", [](engine::Text& t) { t.SetFontSize(30); }},
      {"font style", [](engine::Text& t) { t.SetFontStyle(engine::FontStyle::Bold); }},
      {"rectangle", [](engine::Text& t) { t.rectTransform()->SetSizeDelta({120, 40}); }},
  };
  // The upper left alignment matters for the rectangle case: shrinking 160 x 60 to 120 x 40 about
  // the middle moves that corner by 20 and 10 pixels. Centred text would stay where it was, and
  // the check that the change shows would fail.
  const auto make = [&] {
    auto* text = MakeRect(root(), "price", {0, 0}, {160, 60})->gameObject()->AddComponent<engine::Text>();
    text->SetText("<color=#FF0000>$</color>1.50");
    text->SetFontSize(24);
    text->SetAlignment(engine::TextAlignment::UpperLeft);
    return text;
  };
  const auto same = [](const desktop::PixelImage& a, const desktop::PixelImage& b) {
    // Compares every byte with no tolerance. Only the first frame's size is used, so both must
    // come from the same screen size.
    return std::equal(a.data(), a.data() + static_cast<std::size_t>(a.pitch()) * a.height(), b.data());
  };
  for (const Change& change : changes) {
    SCOPED_TRACE(change.name);
    engine::Text* drawn = make();
    const desktop::PixelImage first = Render();
    change.apply(*drawn);
    const desktop::PixelImage changed = Render();
    // Removed at once, before the next frame, so that the new text is drawn alone.
    engine::DestroyImmediate(drawn->gameObject());
    change.apply(*make());
    const desktop::PixelImage fresh = Render();
    // Without this check a change that had no effect at all would pass the comparison below.
    EXPECT_FALSE(same(changed, first));
    EXPECT_TRUE(same(changed, fresh));
    // The second text is now the root's only child. It has to go before the next change, or it
    // would show in that round's frames.
    engine::DestroyImmediate(root()->GetChild(0)->gameObject());
  }
}

TEST_F(UiRenderTest, ImagesShowTheirSpriteRectAndFollowChangesToTheTexture) {
  auto texture = std::make_shared<engine::Texture2D>(2, 1);
  texture->SetPixel(0, 0, {1, 0, 0});
  texture->SetPixel(1, 0, {0, 1, 0});
  auto sprite = std::make_shared<engine::Sprite>();
  sprite->texture = texture;
  // Picks the right-hand texel alone. Were the rectangle ignored, the probe near the image's left
  // edge would find the red one.
  sprite->rectPosition = {1, 0};
  sprite->rectSize = {1, 1};
  engine::Image* image = MakeImage(root(), "picture", {0, 0}, {100, 40}, Color::White());
  image->SetSprite(sprite);
  desktop::PixelImage frame = Render();
  EXPECT_TRUE(ColorNear(At(frame, Center() + glm::vec2(-45, 0)), {0, 1, 0}));

  // Preserving the square sprite's aspect leaves the sides empty.
  image->SetPreserveAspect(true);
  // The texture has already been drawn once, so the new colour shows only if the renderer notices
  // the change. The sprite is square, so in a 100 x 40 image it keeps 40 x 40 in the middle: x =
  // -15 is inside it, x = -45 outside.
  texture->SetPixel(1, 0, {0, 0, 1});
  frame = Render();
  EXPECT_TRUE(ColorNear(At(frame, Center() + glm::vec2(-15, 0)), {0, 0, 1}));
  EXPECT_TRUE(ColorNear(At(frame, Center() + glm::vec2(-45, 0)), kBackground));

  // A plain image in a button's pressed tint; a raw image showing a part of a texture.
  image->SetSprite(nullptr);
  image->SetColor(kBlue);
  // The tint multiplies the image's colour, so the blue channel comes out as 0.9 * 0.5 = 0.45.
  image->SetTint({0.5f, 0.5f, 0.5f, 1});
  auto* raw = MakeRect(root(), "raw", {0, 80}, {40, 40})->gameObject()->AddComponent<engine::RawImage>();
  raw->SetTexture(texture);
  // The left half of the texture is the red texel, stretched over the whole element. The probe
  // lies right of the element's middle, where the full texture would show its blue texel.
  raw->SetUvRect({0, 0, 0.5f, 1});
  frame = Render();
  EXPECT_TRUE(ColorNear(At(frame, Center()), {kBlue.r * 0.5f, kBlue.g * 0.5f, kBlue.b * 0.5f, 1}));
  EXPECT_TRUE(ColorNear(At(frame, Center() + glm::vec2(10, 80)), {1, 0, 0}));
}

// Draws the same panels through the renderer's fast paths and then as triangles, and compares the
// two frames pixel by pixel.
TEST_F(UiRenderTest, UprightRectanglesFillThePixelsTheirTrianglesWouldInTheirColours) {
  struct Panel {
    glm::vec2 position, size;
    Color color;
  };
  // Off the pixel grid, opaque and translucent, over one another.
  const Panel panels[] = {{{-30.3f, 20.6f}, {61.4f, 33.2f}, kRed},
                          {{10.5f, 30.5f}, {40.0f, 20.0f}, kBlue.WithAlpha(0.7f)},
                          {{-5.7f, -40.2f}, {100.9f, 7.3f}, kGreen.WithAlpha(0.35f)},
                          {{20.2f, -70.8f}, {0.8f, 30.0f}, Color::White()}};
  for (const Panel& panel : panels) MakeImage(root(), "panel", panel.position, panel.size, panel.color);

  const desktop::PixelImage fast = Render();
  // The switch stays off until it is set again, so the fast frame has to be taken first.
  renderer.SetFastPaths(false);
  const desktop::PixelImage triangles = Render();
  int drawn = 0;
  for (int y = 0; y < fast.height(); ++y) {
    for (int x = 0; x < fast.width(); ++x) {
      // Four bytes a pixel, rows without padding. The frame's width serves for both pictures, as
      // the screen size does not change between them.
      const std::uint8_t* a = fast.data() + (static_cast<std::size_t>(y) * fast.width() + x) * 4;
      const std::uint8_t* b = triangles.data() + (static_cast<std::size_t>(y) * fast.width() + x) * 4;
      // Blending rounds a level apart at most.
      ASSERT_TRUE(std::abs(a[0] - b[0]) <= 1 && std::abs(a[1] - b[1]) <= 1 && std::abs(a[2] - b[2]) <= 1)
          << "at " << x << ", " << y;
      drawn += ColorNear(fast.At(x, y), kBackground, 0.01f) ? 0 : 1;
    }
  }
  // Guards against two empty frames agreeing. The panels' areas are about 2038, 800, 737 and 24
  // pixels; less some 165 where the first two overlap, about 3430 remain.
  EXPECT_GT(drawn, 3000);
}

// Puts a picture off the pixel grid at its own size and checks that it snaps to whole pixels, with
// no texel lost, doubled or blended.
TEST_F(UiRenderTest, APictureAtItsTexturesSizeShowsEveryTexelOnce) {
  constexpr int kTexels = 7, kRows = 5;
  std::vector<std::uint8_t> rgba;
  for (int i = 0; i < kTexels * kRows; ++i) {
    // Each of the 35 texels has its own colour. The last index, 34, gives 238 and 85, so neither
    // channel overflows a byte.
    rgba.insert(rgba.end(), {static_cast<std::uint8_t>(i * 7), static_cast<std::uint8_t>(255 - i * 5), 90, 255});
  }
  auto sprite = std::make_shared<engine::Sprite>();
  sprite->texture = engine::Texture2D::FromPixels(kTexels, kRows, rgba);
  sprite->rectSize = {kTexels, kRows};
  engine::Image* image = MakeImage(root(), "picture", {10.3f, -20.4f}, {kTexels, kRows}, Color::White());
  image->SetSprite(sprite);
  const desktop::PixelImage frame = Render();

  // Texture rows count from the bottom; the frame's from the top.
  const engine::Rect area = image->rectTransform()->screenRect();
  // The image's left edge is 90 + 10.3 - 3.5 = 96.8, which rounds to column 97. Its top is 160 -
  // 20.4 + 2.5 = 142.1, so 320 - 142.1 = 177.9 gives row 178.
  const int left = static_cast<int>(std::lround(area.x));
  const int top = static_cast<int>(std::lround(kHeight - area.yMax()));
  for (int row = 0; row < kRows; ++row) {
    for (int column = 0; column < kTexels; ++column) {
      const std::uint8_t* texel = rgba.data() + ((kRows - 1 - row) * kTexels + column) * 4;
      const Color want(texel[0] / 255.0f, texel[1] / 255.0f, texel[2] / 255.0f);
      // Half a colour level of tolerance: neighbours in a row differ by seven levels of red, so a
      // shifted or blended texel fails.
      EXPECT_TRUE(ColorNear(frame.At(left + column, top + row), want, 0.5f / 255)) << column << ", " << row;
    }
  }
  // The pixels just left and just right of the picture must stay empty, so it is no wider than its
  // texels.
  EXPECT_TRUE(ColorNear(frame.At(left - 1, top), kBackground, 0.01f));
  EXPECT_TRUE(ColorNear(frame.At(left + kTexels, top + kRows - 1), kBackground, 0.01f));
}

TEST_F(UiRenderTest, OverlaysDrawOverCameraCanvasesAndHigherSortingOrdersOnTop) {
  engine::Camera* camera = MakeCamera({0, 0, 0}, {0, 0, 0});
  engine::Canvas* behind = MakeCanvas("camera canvas");
  behind->SetRenderMode(engine::CanvasRenderMode::ScreenSpaceCamera);
  behind->SetWorldCamera(camera);
  // Higher than either overlay's order, yet it must stay below both: the order counts among
  // overlays, not between them and a camera canvas.
  behind->SetSortingOrder(10);
  MakeImage(behind->transform(), "far", {0, 0}, {60, 60}, kRed);
  engine::Canvas* top = MakeCanvas("top");
  top->SetSortingOrder(1);
  MakeImage(top->transform(), "high", {0, 0}, {20, 20}, kBlue);
  // The fixture's overlay comes first in the hierarchy and sorts lower.
  MakeImage(root(), "low", {0, 0}, {40, 40}, kGreen);
  const desktop::PixelImage frame = Render();
  // The squares reach 10, 20 and 30 pixels from the middle, so the probes at 0, 15 and 25 each
  // meet a different topmost canvas.
  EXPECT_TRUE(ColorNear(At(frame, Center()), kBlue));
  EXPECT_TRUE(ColorNear(At(frame, Center() + glm::vec2(15, 0)), kGreen));
  EXPECT_TRUE(ColorNear(At(frame, Center() + glm::vec2(25, 0)), kRed));
}

TEST_F(UiRenderTest, UiDocumentBackgroundsDrawOverEveryCanvas) {
  MakeImage(root(), "under", {0, 0}, {180, 320}, kRed);
  auto* document = engine::GameObject::Create("document")->AddComponent<engine::UiDocument>();
  engine::UiElement& banner = document->root().AddChild("banner");
  banner.SetHeight(engine::Length::Pixels(10));
  banner.SetMargin({0, 5, 0, 0});
  banner.SetBackgroundImage(engine::Texture2D::FromPixels(1, 1, {0, 0, 255, 255}));
  engine::UiElement& hidden = document->root().AddChild("hidden");
  hidden.SetHeight(engine::Length::Pixels(10));
  hidden.SetBackgroundImage(engine::Texture2D::FromPixels(1, 1, {0, 255, 0, 255}));
  // If it were drawn, this element would follow the banner and fill rows 75 to 125, where the
  // probe at row 100 expects the red image.
  hidden.SetVisible(false);
  const desktop::PixelImage frame = Render();
  // At 480 dpi a panel unit is five pixels: the banner spans rows 25 to 75 from the top.
  EXPECT_TRUE(ColorNear(At(frame, glm::vec2(90, kHeight - 50)), {0, 0, 1}));
  EXPECT_TRUE(ColorNear(At(frame, glm::vec2(90, kHeight - 100)), kRed));
  EXPECT_TRUE(ColorNear(At(frame, glm::vec2(90, kHeight - 10)), kRed));
}

TEST_F(UiRenderTest, AnEraseSurfaceOnAnElementCoversItUntilRubbedAway) {
  engine::Image* card = MakeImage(root(), "card", {0, 0}, {80, 80}, kGreen);
  auto* cover = card->gameObject()->AddComponent<engine::EraseSurface>();
  cover->SetRect({-40, -40}, {80, 80});
  // Cells of 80 / 8 = 10 units put the top row's middles at y = 35, where the stroke runs. A brush
  // of 6 does not reach the next row's middles at 25.
  cover->SetResolution(8, 8);
  cover->SetBrushRadius(6);
  cover->EraseStroke({-40, 35}, {40, 35});  // the top row
  const desktop::PixelImage frame = Render();
  EXPECT_TRUE(ColorNear(At(frame, Center() + glm::vec2(0, 35)), kGreen));
  EXPECT_TRUE(ColorNear(At(frame, Center() + glm::vec2(0, -35)), desktop::kEraseCoverColor));
}

}  // namespace
