#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/desktop/display/depth_raster.h"
#include "app/desktop/display/frame_renderer.h"
#include "app/desktop/display/world_painter.h"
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

const float kFront = desktop::FaceLight({0, 0, -1});
const float kTop = desktop::FaceLight({0, 1, 0});

// A camera at the origin looking along +Z sees a box's -Z face.
struct DepthCase {
  std::string name;
  std::function<void(WorldRenderTest&)> build;
  glm::vec3 probe;  // a world point whose pixel is checked
  Color expected;
};

TEST_F(WorldRenderTest, TheNearestSurfaceWinsEachPixel) {
  const Color background = desktop::kBackgroundColor;
  const std::vector<DepthCase> cases{
      {"a nearer box hides a farther one made after it",
       [](WorldRenderTest& t) {
         t.MakeShape("near", Mesh::Box(glm::vec3(1)), {0, 0, 4}, kRed);
         t.MakeShape("far", Mesh::Box(glm::vec3(3)), {0, 0, 8}, kGreen);
       },
       {0, 0, 3.5f}, Lit(kRed, kFront)},
      {"a farther box shows around a nearer small one",
       [](WorldRenderTest& t) {
         t.MakeShape("near", Mesh::Box(glm::vec3(0.5f)), {0, 0, 4}, kRed);
         t.MakeShape("far", Mesh::Box(glm::vec3(3)), {0, 0, 8}, kGreen);
       },
       {0.6f, 0, 6.5f}, Lit(kGreen, kFront)},
      {"a small box at the far end of a large slab stands on it",
       [](WorldRenderTest& t) {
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
         t.MakeShape("off", Mesh::Box(glm::vec3(1)), {0, 0, 4}, kRed)->gameObject()->SetActive(false);
         t.MakeShape("disabled", Mesh::Box(glm::vec3(1)), {0, 0, 5}, kGreen)->SetEnabled(false);
       },
       {0, 0, 3.5f}, background},
  };
  for (const DepthCase& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Camera* camera = nullptr;
    LoadScene(c.name, [&] {
      camera = MakeCamera({0, 0, 0}, {0, 0, 0});
      c.build(*this);
    });
    const desktop::PixelImage frame = Render();
    EXPECT_TRUE(ColorNear(At(frame, camera->WorldToScreenPoint(c.probe)), c.expected));
  }
}

}  // namespace
