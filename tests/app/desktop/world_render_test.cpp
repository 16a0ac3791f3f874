/*
 * Renders small 3D scenes and checks the pixels onto which known world points project. Tests build
 * shapes through the fixture, ask the camera where a point on the expected surface falls on the
 * screen, and compare the frame there with Lit(), the material's colour under the light of the
 * face that is seen. A camera at the origin without rotation looks along +Z and so meets the side
 * of a box that kFront stands for; one looking down meets kTop. A frame is a snapshot, so a change
 * to the scene needs another Render().
 */
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/desktop/display/frame_renderer.h"
#include "app/desktop/display/erase_cover.h"
#include "app/desktop/display/video_frame.h"
#include "app/desktop/display/world_painter.h"
#include "engine/core/lifetime.h"
#include "engine/rendering/erase_surface.h"
#include "engine/rendering/particle_system.h"
#include "engine/rendering/render_texture.h"
#include "engine/rendering/sprite_renderer.h"
#include "engine/rendering/texture2d.h"
#include "engine/ui/raw_image.h"
#include "engine/video/video_player.h"
#include "tests/app/desktop/render_fixture.h"

using engine::Color;
using engine::Mesh;
using render_testing::ColorNear;
using render_testing::Lit;

namespace {

using WorldRenderTest = render_testing::RenderTest;

constexpr Color kRed{0.9f, 0.2f, 0.2f};
constexpr Color kGreen{0.2f, 0.8f, 0.3f};
constexpr Color kBlue{0.2f, 0.3f, 0.9f};

// Taken from the renderer's own light function, so the expected colours follow a change in the
// shading.
const float kFront = desktop::FaceLight({0, 0, -1});
const float kTop = desktop::FaceLight({0, 1, 0});

// A camera at the origin looking along +Z sees a box's -Z face.
struct DepthCase {
  std::string name;
  // Runs after the camera has been made in the case's scene and adds the shapes to it.
  std::function<void(WorldRenderTest&)> build;
  glm::vec3 probe;  // a world point whose pixel is checked
  Color expected;
};

TEST_F(WorldRenderTest, TheNearestSurfaceWinsEachPixel) {
  const Color background = desktop::kBackgroundColor;
  const std::vector<DepthCase> cases{
      {"a nearer box hides a farther one made after it",
       [](WorldRenderTest& t) {
         // The near box's front is at 4 - 0.5 = 3.5, where the probe lies. The far box is made
         // later and covers the same pixel, so drawing in order of creation would show green.
         t.MakeShape("near", Mesh::Box(glm::vec3(1)), {0, 0, 4}, kRed);
         t.MakeShape("far", Mesh::Box(glm::vec3(3)), {0, 0, 8}, kGreen);
       },
       {0, 0, 3.5f}, Lit(kRed, kFront)},
      {"a farther box shows around a nearer small one",
       [](WorldRenderTest& t) {
         // The near box's front is at 3.75 and reaches 0.25 to the side. The line of sight to the
         // probe passes that depth at x = 0.6 * 3.75 / 6.5, about 0.35, and so misses the box.
         t.MakeShape("near", Mesh::Box(glm::vec3(0.5f)), {0, 0, 4}, kRed);
         t.MakeShape("far", Mesh::Box(glm::vec3(3)), {0, 0, 8}, kGreen);
       },
       {0.6f, 0, 6.5f}, Lit(kGreen, kFront)},
      {"a small box at the far end of a large slab stands on it",
       [](WorldRenderTest& t) {
         // The slab's middle at z = 10 is nearer than the box's at 16, so ordering whole shapes by
         // their middles would draw the slab over the box. The line of sight through the probe
         // does meet the slab's top, at about z = 18.6, behind the box's front at 15.7: only depth
         // for each pixel gets this right.
         t.MakeShape("slab", Mesh::Box({8, 0.2f, 20}), {0, -2, 10}, kGreen);
         t.MakeShape("box", Mesh::Box(glm::vec3(0.6f)), {0, -1.6f, 16}, kRed);
       },
       {0, -1.6f, 15.7f}, Lit(kRed, kFront)},
      {"a box behind the camera is not drawn",
       [](WorldRenderTest& t) { t.MakeShape("behind", Mesh::Box(glm::vec3(4)), {0, 0, -5}, kRed); },
       {0, 0, 5}, background},
      {"a box beyond the far plane is not drawn",
       [](WorldRenderTest& t) { t.MakeShape("far", Mesh::Box(glm::vec3(40)), {0, 0, 1200}, kRed); },
       {0, 0, 1100}, background},
      {"an inactive object and a disabled renderer are not drawn",
       [](WorldRenderTest& t) {
         // Two ways to hide a shape: the whole object is inactive, or its renderer alone is
         // disabled. Both shapes stand in the probe's line of sight, so either one drawn would
         // show.
         t.MakeShape("off", Mesh::Box(glm::vec3(1)), {0, 0, 4}, kRed)->gameObject()->SetActive(false);
         t.MakeShape("disabled", Mesh::Box(glm::vec3(1)), {0, 0, 5}, kGreen)->SetEnabled(false);
       },
       {0, 0, 3.5f}, background},
  };
  for (const DepthCase& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Camera* camera = nullptr;
    // Each case gets a scene of its own. The camera belongs to that scene, so it is made inside
    // the callback and its pointer is used only after the load.
    LoadScene(c.name, [&] {
      camera = MakeCamera({0, 0, 0}, {0, 0, 0});
      c.build(*this);
    });
    const desktop::PixelImage frame = Render();
    EXPECT_TRUE(ColorNear(At(frame, camera->WorldToScreenPoint(c.probe)), c.expected));
  }
}

TEST_F(WorldRenderTest, TheWorldShowsThroughTheFirstEnabledMainCameraOfEachFrame) {
  // Made first and enabled, but without the main camera's tag, so it must be passed over even when
  // no main camera is left.
  engine::GameObject::Create("untagged")->AddComponent<engine::Camera>();  // looks at the red box
  engine::Camera* ahead = MakeCamera({0, 0, 0}, {0, 0, 0});
  ahead->SetEnabled(false);
  // Turned half round, this camera looks along -Z and sees the green box's +Z face, so the
  // expected light is that of (0, 0, 1) and not kFront.
  engine::Camera* behind = MakeCamera({0, 0, 0}, {0, 180, 0});
  MakeShape("ahead", Mesh::Box(glm::vec3(2)), {0, 0, 5}, kRed);
  MakeShape("behind", Mesh::Box(glm::vec3(2)), {0, 0, -5}, kGreen);
  const glm::vec2 middle(kWidth / 2.0f, kHeight / 2.0f);

  EXPECT_TRUE(ColorNear(At(Render(), middle), Lit(kGreen, desktop::FaceLight({0, 0, 1}))));
  ahead->SetEnabled(true);
  EXPECT_TRUE(ColorNear(At(Render(), middle), Lit(kRed, kFront)));
  // One main camera is now out through its object and the other through its component; either is
  // enough, and the frame stays empty.
  ahead->gameObject()->SetActive(false);
  behind->SetEnabled(false);
  EXPECT_TRUE(ColorNear(At(Render(), middle), desktop::kBackgroundColor));
}

TEST_F(WorldRenderTest, FacesAreShadedByWhereTheyTurnAndRoundShapesShowTheirOutline) {
  engine::Camera* camera = MakeTableCamera();
  // The box's top is at y = 2 and its front at z = -1, where the two probes lie. The disc, two
  // units across about x = 2, has its left rim at x = 1, between the probes at 1.1 and 0.8.
  MakeShape("box", Mesh::Box(glm::vec3(2)), {-1.5f, 1, 0}, kRed);
  MakeShape("disc", Mesh::Disc(2.0f, 0.1f), {2, 0.05f, 0}, kGreen);
  MakeShape("ball", Mesh::Sphere(2.0f), {0, 1, 4}, kBlue);
  const desktop::PixelImage frame = Render();

  EXPECT_TRUE(ColorNear(At(frame, camera->WorldToScreenPoint({-1.5f, 2, 0})), Lit(kRed, kTop)));
  EXPECT_TRUE(ColorNear(At(frame, camera->WorldToScreenPoint({-1.5f, 1, -1})), Lit(kRed, kFront)));
  EXPECT_LT(kFront, kTop);
  EXPECT_TRUE(ColorNear(At(frame, camera->WorldToScreenPoint({2, 0.1f, 0})), Lit(kGreen, kTop)));
  // Just inside and just outside the disc's rim on its left.
  EXPECT_TRUE(ColorNear(At(frame, camera->WorldToScreenPoint({1.1f, 0.1f, 0})), Lit(kGreen, kTop)));
  EXPECT_TRUE(ColorNear(At(frame, camera->WorldToScreenPoint({0.8f, 0.1f, 0})), desktop::kBackgroundColor));
  // The ball's side facing the camera, lit between the ambient share and full light.
  const Color ball = At(frame, camera->WorldToScreenPoint({0, 1, 3}));
  EXPECT_GT(ball.b, kBlue.b * 0.55f - 0.02f);
  EXPECT_LT(ball.b, kBlue.b + 0.02f);
  // Light scales all channels alike, so the ratio of red to blue stays the material's, 0.2 / 0.9,
  // however bright the spot is.
  EXPECT_NEAR(ball.r / ball.b, kBlue.r / kBlue.b, 0.05f);
}

TEST_F(WorldRenderTest, AnOrthographicCameraDrawsWhereItProjects) {
  engine::Camera* camera = MakeCamera({0, 10, 0}, {90, 0, 0});
  camera->SetOrthographic(true);
  camera->SetOrthographicSize(4);
  // Seen from straight above, the box's top spans x from 0.5 to 1.5 and z from 1.5 to 2.5 at y =
  // 0.5. The first probe is just inside one corner, the second 0.1 past the side.
  MakeShape("box", Mesh::Box({1, 1, 1}), {1, 0, 2}, kRed);
  const desktop::PixelImage frame = Render();
  EXPECT_TRUE(ColorNear(At(frame, camera->WorldToScreenPoint({1.4f, 0.5f, 2.4f})), Lit(kRed, kTop)));
  EXPECT_TRUE(ColorNear(At(frame, camera->WorldToScreenPoint({1.6f, 0.5f, 2})), desktop::kBackgroundColor));
}

// A 2 x 2 texture: red and green along the bottom row, blue and white along the top.
std::shared_ptr<engine::Texture2D> Quadrants() {
  auto texture = std::make_shared<engine::Texture2D>(2, 2);
  texture->SetPixel(0, 0, {1, 0, 0});
  texture->SetPixel(1, 0, {0, 1, 0});
  texture->SetPixel(0, 1, {0, 0, 1});
  texture->SetPixel(1, 1, {1, 1, 1});
  return texture;
}

TEST_F(WorldRenderTest, MaterialTexturesShowUprightWithTheirOffsetAndScale) {
  engine::Camera* camera = MakeCamera({0, 0, 0}, {0, 0, 0});
  // The card spans -2 to 2, so each of the four texels covers two units and probes at 1 and -1 hit
  // the texels' middles.
  engine::MeshRenderer* quad = MakeShape("card", Mesh::Quad({4, 4}), {0, 0, 6}, Color::White());
  quad->sharedMaterial()->SetMainTexture(Quadrants());
  const auto probe = [&](const desktop::PixelImage& frame, glm::vec2 local) {
    return At(frame, camera->WorldToScreenPoint({local, 6}));
  };
  desktop::PixelImage frame = Render();
  EXPECT_TRUE(ColorNear(probe(frame, {-1, -1}), Lit({1, 0, 0}, kFront)));
  EXPECT_TRUE(ColorNear(probe(frame, {1, -1}), Lit({0, 1, 0}, kFront)));
  EXPECT_TRUE(ColorNear(probe(frame, {-1, 1}), Lit({0, 0, 1}, kFront)));

  // Half a texture along u: the left half shows the right column. A quad is seen from behind too.
  quad->sharedMaterial()->SetMainTextureOffset({0.5f, 0});
  frame = Render();
  EXPECT_TRUE(ColorNear(probe(frame, {-1, -1}), Lit({0, 1, 0}, kFront)));
  // Back to zero, or the shift would carry over into the tiling check.
  quad->sharedMaterial()->SetMainTextureOffset({0, 0});
  // Two tiles of two texels over four units make each texel one unit wide, so from the viewer's
  // right edge red covers 2 to 1 and green 1 to 0.
  quad->sharedMaterial()->SetMainTextureScale({2, 2});
  // The card is now seen from its back, yet the expected light is still kFront: a flat card is lit
  // by the side that the viewer sees.
  quad->transform()->SetEulerAngles({0, 180, 0});
  frame = Render();
  // Turned round, the texture's lower left is at the viewer's lower right; tiled twice.
  EXPECT_TRUE(ColorNear(probe(frame, {1.5f, -1.5f}), Lit({1, 0, 0}, kFront)));
  EXPECT_TRUE(ColorNear(probe(frame, {0.5f, -1.5f}), Lit({0, 1, 0}, kFront)));
}

// Renders a crowded scene with the fast paths on and off and requires identical frames, so a
// shortcut that changes a single byte fails.
TEST_F(WorldRenderTest, ShapesDrawnFromTheirCornersMatchTheirTrianglesDrawnOneByOne) {
  // A table of money and baskets seen by the game's camera: shapes in view, across the
  // screen's edges, wholly off it, and one cut by the near plane.
  engine::Camera* camera = MakeTableCamera();
  const engine::Transform& eye = *camera->transform();
  MakeShape("table", Mesh::Box({9, 0.2f, 13}), {0, 0, 0}, {0.55f, 0.4f, 0.3f});
  auto face = std::make_shared<engine::Texture2D>(4, 2);
  for (int x = 0; x < 4; ++x) {
    face->SetPixel(x, 0, {0.2f * x, 1, 0.5f});
    face->SetPixel(x, 1, {1, 0.25f * x, 0.1f});
  }
  // A fixed seed gives the same scene on each run, so a difference between the frames can be
  // reproduced.
  engine::Random::InitState(11);
  for (int i = 0; i < 60; ++i) {
    const glm::vec3 at(engine::Random::Range(-9.0f, 9.0f), 0.12f + 0.03f * (i % 10), engine::Random::Range(-6.0f, 9.0f));
    // The remainder picks the shape in turn, twenty each of discs, boxes and balls. Places up to 9
    // to the side go well past the table's edge at 4.5.
    const Mesh mesh = i % 3 == 0 ? Mesh::Disc(0.26f, 0.04f) : i % 3 == 1 ? Mesh::Box({0.6f, 0.02f, 0.3f}) : Mesh::Sphere(0.2f);
    engine::MeshRenderer* piece = MakeShape("piece", mesh, at, i % 2 ? kGreen : Color::White());
    piece->transform()->SetEulerAngles({engine::Random::Range(0.0f, 40.0f), engine::Random::Range(0.0f, 360.0f), 0});
    // Every fourth piece is textured. Three and four share no factor, so each kind of shape comes
    // both with and without a texture.
    if (i % 4 == 0) piece->sharedMaterial()->SetMainTexture(face);
  }
  // Half transparent, so the blended route is compared as well as the opaque one.
  MakeShape("glass", Mesh::Box({1.4f, 1.0f, 1.2f}), {-1.5f, 0.6f, 3.5f}, kBlue.WithAlpha(0.5f));
  MakeShape("card", Mesh::Quad({1, 1}), {2, 0.6f, 2}, kRed);
  MakeShape("past the near plane", Mesh::Box(glm::vec3(1.6f)), eye.position() + eye.forward() + eye.right(), kRed);

  const desktop::PixelImage fast = Render();
  renderer.SetFastPaths(false);
  const desktop::PixelImage oneByOne = Render();
  ASSERT_EQ(fast.width(), oneByOne.width());
  const std::size_t bytes = static_cast<std::size_t>(fast.pitch()) * fast.height();
  EXPECT_TRUE(std::equal(fast.data(), fast.data() + bytes, oneByOne.data()));
  // The box cut by the near plane covers the right of the screen.
  EXPECT_TRUE(ColorNear(fast.At(kWidth - 2, kHeight / 2), Lit(kRed, desktop::FaceLight(-eye.right()))));
}

TEST_F(WorldRenderTest, AThinDiscLyingOnASurfaceIsNeverPiercedByIt) {
  // A coin on a table seen from afar on a phone's screen: its cap is a fan of thin wedges just
  // above the table, whose steep depth slopes once let the table show through every other one.
  engine::Screen::SetResolution(1080, 1920);
  MakeTableCamera();
  const engine::Camera* camera = engine::Camera::main();
  // The table's top is at 0.11 + 0.01 = 0.12, and the coin's underside at 0.14 - 0.02 = 0.12 rests
  // exactly on it. The visible cap is only 0.04 higher.
  MakeShape("table", Mesh::Box({7, 0.02f, 4}), {0, 0.11f, -2.5f}, kBlue);
  // Half a turn about z puts the disc's other cap on top, so both caps are checked.
  for (const float turn : {0.0f, 180.0f}) {
    SCOPED_TRACE(turn);
    const glm::vec3 at{0.23f, 0.14f, -2.18f};
    engine::MeshRenderer* coin = MakeShape("coin", Mesh::Disc(0.23f, 0.04f), at, kRed);
    coin->transform()->SetEulerAngles({0, 355.3f, turn});
    const desktop::PixelImage frame = Render();
    int pierced = 0;
    // Walks once round the cap, 48 * 7.5 = 360 degrees, at radius 0.07, well inside the rim at
    // 0.115, so each probe must lie on the coin.
    for (int step = 0; step < 48; ++step) {
      const float angle = glm::radians(7.5f * static_cast<float>(step));
      const glm::vec3 point = at + glm::vec3(0.0f, 0.02f, 0.0f) + 0.07f * glm::vec3(std::cos(angle), 0.0f, std::sin(angle));
      pierced += ColorNear(At(frame, camera->WorldToScreenPoint(point)), Lit(kBlue, kTop)) ? 1 : 0;
    }
    EXPECT_EQ(pierced, 0);
    // Both coins take the same place, so the first must be gone before the second is drawn.
    engine::DestroyImmediate(coin->gameObject());
  }
}

TEST_F(WorldRenderTest, AFineTextureDrawnSmallShowsItsAverageColour) {
  // Stripes one texel wide of black and white, 256 of them across a card a few pixels wide.
  std::vector<std::uint8_t> rgba;
  for (int y = 0; y < 256; ++y) {
    for (int x = 0; x < 256; ++x) rgba.insert(rgba.end(), {x % 2 ? std::uint8_t{255} : std::uint8_t{0}, x % 2 ? std::uint8_t{255} : std::uint8_t{0}, x % 2 ? std::uint8_t{255} : std::uint8_t{0}, 255});
  }
  const auto stripes = engine::Texture2D::FromPixels(256, 256, std::move(rgba));
  engine::Camera* camera = MakeCamera({0, 0, 0}, {0, 0, 0});
  // With a 60-degree view on a 320-pixel screen, the card is about 28 pixels wide at 40 units,
  // some nine stripes to a pixel. At 6 units it is about 185 wide, under two stripes to a pixel.
  for (const float distance : {40.0f, 6.0f}) {
    SCOPED_TRACE(distance);
    engine::MeshRenderer* card = MakeShape("card", Mesh::Quad({4, 4}), {0, 0, distance}, Color::White());
    card->sharedMaterial()->SetMainTexture(stripes);
    const desktop::PixelImage frame = Render();
    const Color middle = At(frame, camera->WorldToScreenPoint({0, 0, distance}));
    if (distance > 10) {
      // Black and white in equal parts average to a half, and the face light is applied on top.
      // Sampling one texel for each pixel would give an extreme instead.
      EXPECT_TRUE(ColorNear(middle, Lit({0.5f, 0.5f, 0.5f}, kFront), 0.04f)) << "grey, not a black or a white texel";
    } else {
      EXPECT_TRUE(ColorNear(middle, Lit({0, 0, 0}, kFront)) || ColorNear(middle, Lit({1, 1, 1}, kFront)))
          << "near, each pixel shows one texel of its own level";
    }
    engine::DestroyImmediate(card->gameObject());
  }
}

TEST_F(WorldRenderTest, TransparentSurfacesBlendOverWhatLiesBehind) {
  engine::Camera* camera = MakeCamera({0, 0, 0}, {0, 0, 0});
  MakeShape("behind", Mesh::Box(glm::vec3(2)), {0, 0, 8}, kRed);
  // Made first, drawn last: blending waits for everything opaque.
  MakeShape("glass", Mesh::Box(glm::vec3(1)), {0, 0, 4}, {1, 1, 1, 0.5f});
  const desktop::PixelImage frame = Render();
  // One half-blend is expected, so only the glass's front face may count. Blending its back face
  // as well would take the colour three quarters of the way to white.
  const Color red = Lit(kRed, kFront), white = Lit(Color::White(), kFront);
  EXPECT_TRUE(ColorNear(At(frame, camera->WorldToScreenPoint({0, 0, 3.5f})),
                        Color::Lerp(red, white, 0.5f), 0.03f));
}

TEST_F(WorldRenderTest, SpritesShowTheirRectAndHigherSortingOrdersDrawOnTop) {
  engine::Camera* camera = MakeCamera({0, 0, 0}, {0, 0, 0});
  auto sprite = std::make_shared<engine::Sprite>();
  sprite->texture = Quadrants();
  sprite->rectPosition = {1, 0};  // the green texel
  sprite->rectSize = {1, 1};
  // One texel at half a texel to the unit: 1 / 0.5 = 2.
  sprite->pixelsPerUnit = 0.5f;  // two units wide
  engine::GameObject* front = engine::GameObject::Create("front");
  front->transform()->SetPosition({0, 0, 4});
  auto* frontRenderer = front->AddComponent<engine::SpriteRenderer>();
  frontRenderer->SetSprite(sprite);
  frontRenderer->SetSortingOrder(-1);

  auto placeholder = std::make_shared<engine::Sprite>();
  // With no texture set, the sprite is drawn as a plain rectangle in its placeholder colour, 4 / 1
  // = 4 units wide.
  placeholder->rectSize = {4, 4};
  placeholder->pixelsPerUnit = 1;
  placeholder->placeholderColor = kBlue;
  engine::GameObject* back = engine::GameObject::Create("back");
  back->transform()->SetPosition({0, 0, 6});
  back->AddComponent<engine::SpriteRenderer>()->SetSprite(placeholder);

  desktop::PixelImage frame = Render();
  // The farther sprite sorts higher, so it covers the nearer one.
  EXPECT_TRUE(ColorNear(At(frame, camera->WorldToScreenPoint({0, 0, 4})), kBlue));
  // Now the nearer sprite goes on top, and its half alpha lets the blue one show through. The
  // expected colours are not passed through Lit(), as sprites are not shaded.
  frontRenderer->SetSortingOrder(1);
  frontRenderer->SetColor({1, 1, 1, 0.5f});
  frame = Render();
  EXPECT_TRUE(ColorNear(At(frame, camera->WorldToScreenPoint({0, 0, 4})), Color::Lerp(kBlue, {0, 1, 0}, 0.5f)));
}

TEST_F(WorldRenderTest, ParticlesBurstAroundTheirObjectWhileTheyLive) {
  engine::Camera* camera = MakeCamera({0, 0, 0}, {0, 0, 0});
  engine::GameObject* object = engine::GameObject::Create("sparks");
  object->transform()->SetPosition({0, 0, 5});
  auto* particles = object->AddComponent<engine::ParticleSystem>();
  particles->SetDuration(0.1f);
  particles->SetEmissionCount(12);
  particles->SetStartLifetime(1.0f);
  particles->SetStartColor({1, 1, 0});
  Step(20);
  const desktop::PixelImage frame = Render();
  // Without living particles the checks on the picture would say nothing, so the test ends here.
  ASSERT_GT(particles->particleCount(), 0);
  const glm::vec2 center(camera->WorldToScreenPoint({0, 0, 5}));
  int lit = 0;
  for (int y = 0; y < frame.height(); ++y) {
    for (int x = 0; x < frame.width(); ++x) {
      // Keeps only pixels with enough red and hardly any blue, the particles' yellow.
      if (frame.At(x, y).b > 0.15f || frame.At(x, y).r < 0.4f) continue;
      ++lit;
      const glm::vec2 screen(x + 0.5f, frame.height() - y - 0.5f);
      // The burst's reach at 5 units: 0.6 units wide at most, plus a particle.
      EXPECT_LT(glm::distance(screen, center), 0.7f * kHeight / (2 * std::tan(glm::radians(30.0f)) * 5));
    }
  }
  EXPECT_GT(lit, 12);

  // Long enough for the last particle's lifetime to run out. The check that the system has stopped
  // comes first, so an empty picture means that the burst is over.
  Step(60);
  ASSERT_TRUE(particles->isStopped());
  EXPECT_EQ(render_testing::CountPixels(Render(), {1, 1, 0}, 0.15f), 0);
}

TEST_F(WorldRenderTest, ACameraCanvasHidesTheWorldBehindItsPlane) {
  engine::Camera* camera = MakeCamera({0, 0, 0}, {0, 0, 0});
  MakeShape("before", Mesh::Box(glm::vec3(0.5f)), {-0.3f, 0, 3}, kRed);
  MakeShape("beyond", Mesh::Box(glm::vec3(4)), {1, 0, 12}, kGreen);
  engine::Canvas* canvas = MakeCanvas();
  canvas->SetRenderMode(engine::CanvasRenderMode::ScreenSpaceCamera);
  canvas->SetWorldCamera(camera);
  // The plane lies between the two shapes: the red box's front is at 3 - 0.25 = 2.75, the green
  // one's at 12 - 2 = 10.
  canvas->SetPlaneDistance(6);
  engine::Image* panel = MakeImage(canvas->transform(), "panel", {0, 0}, {0, 0}, kBlue);
  panel->rectTransform()->Place({0, 0}, {1, 1}, {0, 0}, {0, 0});
  const desktop::PixelImage frame = Render();
  EXPECT_TRUE(ColorNear(At(frame, camera->WorldToScreenPoint({-0.3f, 0, 2.75f})), Lit(kRed, kFront)));
  EXPECT_TRUE(ColorNear(At(frame, camera->WorldToScreenPoint({1, 0, 10})), kBlue));
}

TEST_F(WorldRenderTest, AVideoPlayerFillsItsRenderTextureWithAMovingPictureOfTheClipAndItsPlayback) {
  auto target = std::make_shared<engine::RenderTexture>(200, 100);
  engine::Canvas* canvas = MakeCanvas();
  auto* screen = MakeRect(canvas->transform(), "screen", {0, 0}, {160, 80})->gameObject()->AddComponent<engine::RawImage>();
  screen->SetTexture(target);
  auto* player = engine::GameObject::Create("video")->AddComponent<engine::VideoPlayer>();
  player->SetUrl("https://ads.example.test/clip.mp4");  // ten seconds; nothing is fetched
  player->SetTargetTexture(target);

  const engine::Rect area = screen->rectTransform()->screenRect();
  // Turns a place in the texture, 0 to 1 from its lower left, into a pixel of the element that
  // shows it, so probes need not know that 200 x 100 is drawn at 160 x 80.
  const auto at = [&](const desktop::PixelImage& frame, float u, float v) {
    return At(frame, glm::vec2(area.x + u * area.width, area.y + v * area.height));
  };
  // Where the mark is in the texture, and a point of the background on the far side of it.
  const auto mark = [&] {
    // Worked out from the player's present state, so it fits only a frame rendered since the
    // player last moved on.
    const auto look = desktop::VideoFrameLook::Of(*player, 200, 100);
    return glm::vec2((look.markX + 0.5f) / 200, (look.markY + 0.5f) / 100);
  };
  const auto away = [&](glm::vec2 from) { return glm::vec2(from.x < 0.5f ? 0.9f : 0.1f, 0.6f); };
  desktop::PixelImage frame = Render();
  // Before the first Play() the target is black.
  EXPECT_TRUE(ColorNear(at(frame, 0.5f, 0.5f), Color::Black()));

  player->Play();
  Step(2);  // prepared, then playing
  driver.RunFor(5.0f);
  frame = Render();
  // Five of the clip's ten seconds have run, so the bar along the bottom edge is filled to about
  // the middle: a quarter of the way is played, three quarters is not.
  const Color bar = at(frame, 0.25f, 0.01f), rest = at(frame, 0.75f, 0.01f);
  EXPECT_GT(bar.r, 0.7f);
  EXPECT_LT(bar.g, 0.4f);
  EXPECT_LT(rest.r, 0.4f);
  const glm::vec2 before = mark();
  const Color markColor = at(frame, before.x, before.y), background = at(frame, away(before).x, away(before).y);
  EXPECT_FALSE(render_testing::Near(markColor, background, 0.2f)) << "the mark stands out";

  // Playing moves the mark: where it was, the background shows again.
  driver.RunFor(1.3f);
  frame = Render();
  const glm::vec2 after = mark();
  // Scaled back to texture pixels, since a unit in u is twice as long as one in v. The distance
  // has to be large enough for the old place to be clear of the mark.
  EXPECT_GT(glm::distance(before * glm::vec2(200, 100), after * glm::vec2(200, 100)), 25.0f);
  EXPECT_TRUE(ColorNear(at(frame, after.x, after.y), markColor, 0.02f));
  EXPECT_FALSE(render_testing::Near(at(frame, before.x, before.y), markColor, 0.2f));

  player->Pause();
  // Rendered without a step in between: pausing alone must bring up the sign and leave the bar as
  // it was.
  frame = Render();
  EXPECT_GT(at(frame, 0.5f, 0.5f).r, 0.8f);  // the play sign
  EXPECT_TRUE(ColorNear(at(frame, 0.25f, 0.01f), bar));

  // Another clip has colours of its own.
  player->SetUrl("https://ads.example.test/other.mp4");
  player->Play();
  Step(2);
  frame = Render();
  const glm::vec2 other = away(mark());
  EXPECT_FALSE(render_testing::Near(at(frame, other.x, other.y), background, 0.1f));
}

TEST_F(WorldRenderTest, AnEraseSurfaceCoversWhatIsNotRubbedAway) {
  engine::Camera* camera = MakeCamera({0, 0, 0}, {0, 0, 0});
  // The prize's front is at 7.5, well behind the card at 5, and large enough to fill the lines of
  // sight through both probes.
  MakeShape("prize", Mesh::Box({4, 4, 1}), {0, 0, 8}, kGreen);
  engine::GameObject* card = engine::GameObject::Create("card");
  card->transform()->SetPosition({0, 0, 5});
  auto* cover = card->AddComponent<engine::EraseSurface>();
  cover->SetRect({-1, -1}, {2, 2});
  // Cells of 2 / 4 = 0.5 units put the bottom row's middles at y = -0.75, where the stroke runs.
  // The brush of 0.3 does not reach the next row's middles at -0.25.
  cover->SetResolution(4, 4);
  cover->SetBrushRadius(0.3f);
  cover->EraseStroke({-1, -0.75f}, {1, -0.75f});  // the bottom row
  const desktop::PixelImage frame = Render();
  EXPECT_TRUE(ColorNear(At(frame, camera->WorldToScreenPoint({0.1f, -0.75f, 5})), Lit(kGreen, kFront)));
  EXPECT_TRUE(ColorNear(At(frame, camera->WorldToScreenPoint({0.1f, 0.75f, 5})), desktop::kEraseCoverColor));
}

}  // namespace
